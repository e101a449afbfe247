#include "install/program_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>


namespace install {

char path[80] = "";

namespace {

constexpr std::size_t PATH_LIMIT = sizeof path - 1 - PATH_NAME_ROOM;

// The directory fd behind a /proc/self/fd path; kept for the whole run.
int held_dir = -1;

std::vector<std::string> parts_of(std::string_view p) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos < p.size()) {
    std::size_t slash = p.find('/', pos);
    if (slash == std::string_view::npos) slash = p.size();
    if (slash > pos) parts.emplace_back(p.substr(pos, slash - pos));
    pos = slash + 1;
  }
  return parts;
}

// The way from the current directory to dir, ending in "/"; "" when dir is
// the current directory itself. Both are taken as the kernel reports them,
// so they compare part by part.
bool relative_way(std::string_view dir, std::string* way) {
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return false;
  std::vector<std::string> from = parts_of(cwd), to = parts_of(dir);
  std::size_t common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  way->clear();
  for (std::size_t i = common; i < from.size(); ++i) *way += "../";
  for (std::size_t i = common; i < to.size(); ++i) *way += to[i] + "/";
  return true;
}

void set(const std::string& p) {
  std::memcpy(path, p.data(), p.size());
  path[p.size()] = '\0';
}

}  // namespace

void set_program_path(std::string_view dir) {
  path[0] = '\0';
  if (dir.empty()) return;
  std::string absolute(dir);
  absolute += '/';
  if (absolute.size() <= PATH_LIMIT) return set(absolute);

  std::string way;
  if (relative_way(dir, &way) && way.size() <= PATH_LIMIT) return set(way);

  if (held_dir >= 0) ::close(held_dir);
  held_dir = ::open(std::string(dir).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (held_dir < 0) return;
  char named[sizeof path];
  std::snprintf(named, sizeof named, "/proc/self/fd/%d/", held_dir);
  set(named);
}

}  // namespace install
