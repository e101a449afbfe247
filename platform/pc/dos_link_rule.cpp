/*
 * Walks a path part by part as the kernel would, with a queue of parts still to visit and a
 * string, done, for what is already resolved. A link's text goes back to the front of the queue,
 * so its own parts pass the same checks before the rest of the path. On failure the target is left
 * untouched.
 */
#include "platform/pc/dos_link_rule.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>

namespace platform {

namespace {

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A folder that cannot be examined counts as a refusal. Both mode bits must be set for ownership
// to matter: in a 1777 folder owned by uid 0, user 1000 may follow links of 1000 and 0, but not of
// 1001.
bool may_follow(const std::string& link_path, const struct stat& link) {
  struct stat dir;
  std::string name = directory_of(link_path);
  if (::stat(name.empty() ? "." : name.c_str(), &dir) != 0) return false;
  bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == dir.st_uid;
}

// Gathers the parts apart and inserts them in one go, since pushing each to the front would
// reverse them. Empty parts are dropped: "a//b/" gives a, b.
void push_parts(const std::string& path, std::deque<std::string>* parts) {
  std::deque<std::string> mine;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) mine.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  parts->insert(parts->begin(), mine.begin(), mine.end());
}

std::string join(const std::string& done, const std::string& part) {
  std::string joined = done;
  if (!joined.empty() && joined.back() != '/') joined.push_back('/');
  joined.append(part);
  return joined;
}

// done holds no link, so that ".." after it is its parent by name.
std::string parent(const std::string& done) {
  size_t slash = done.rfind('/');
  std::string last = slash == std::string::npos ? done : done.substr(slash + 1);
  // A relative path may climb above its start: "" becomes ".." and ".." becomes "../..".
  if (done.empty() || last == "..") return join(done, "..");
  if (done == "/") return done;
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : done.substr(0, slash);
}

}  // namespace

bool dos_follow_links(const std::string& path, std::string* target) {
  std::deque<std::string> parts;
  push_parts(path, &parts);
  std::string done = !path.empty() && path[0] == '/' ? "/" : "";
  bool linked = false;
  for (int hops = 0; !parts.empty();) {
    std::string part = parts.front();
    parts.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      done = parent(done);
      continue;
    }
    std::string candidate = join(done, part);
    struct stat st;
    if (::lstat(candidate.c_str(), &st) != 0) {
      // A new file in a folder that exists; or a path the write itself
      // will find wanting.
      if (errno != ENOENT || !parts.empty()) return false;
      done = candidate;
      break;
    }
    if (!S_ISLNK(st.st_mode)) {
      done = candidate;
      continue;
    }
    if (!may_follow(candidate, st)) {
      errno = EACCES;  // as the kernel's own rule says of such a link
      return false;
    }
    char link[PATH_MAX];
    ssize_t n = ::readlink(candidate.c_str(), link, sizeof link);
    // A result that fills the buffer may have been cut short, so it is refused too. The 41st link
    // ends a loop.
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof link) || ++hops > 40) {
      errno = ELOOP;
      return false;
    }
    linked = true;
    std::string to(link, static_cast<size_t>(n));
    // A relative link goes on from done, which is still the folder holding the link.
    if (link[0] == '/') done.assign(1, '/');
    push_parts(to, &parts);
  }
  if (!linked) {
    *target = path;
    return true;
  }
  if (!path.empty() && path.back() == '/') done.push_back('/');
  *target = done.empty() ? "." : done;
  return true;
}

}  // namespace platform
