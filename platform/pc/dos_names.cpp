/*
 * Tries a typed name exactly as it stands first, and only then rebuilds it from left to right,
 * taking the directory's own spelling for each part that is not found as typed. Each lookup
 * happens under the parts already corrected, so the order of the walk matters. The other functions
 * here work on the name's text or on the running program's own path.
 */
#include "platform/pc/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Uses lstat, so a dangling link counts as existing and keeps its exact name.
bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool same_ignoring_case(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 'a' + 'A');
    if (cb >= 'a' && cb <= 'z') cb = static_cast<unsigned char>(cb - 'a' + 'A');
    if (ca != cb) return false;
    if (ca == 0) return true;
  }
}

// The entry of dir whose name matches part without regard to case, if any.
// DOS folded only the ASCII letters. Where several entries match (data.dat
// and Data.dat), the first in byte order is taken, so the choice does not
// depend on the order the directory happens to list them.
bool find_ignoring_case(const std::string& dir, const std::string& part, std::string* found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = ::readdir(d)) {
    if (!same_ignoring_case(e->d_name, part.c_str())) continue;
    if (!ok || std::strcmp(e->d_name, found->c_str()) < 0) *found = e->d_name;
    ok = true;
  }
  ::closedir(d);
  return ok;
}

// Only one ASCII letter before the colon is a drive: "C:\X" leaves "\X", while "1:X" stays whole.
std::string_view without_drive(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name.remove_prefix(2);
  return name;
}

}  // namespace

std::string dos_resolve_path(std::string_view typed) {
  std::string name(without_drive(typed));
  for (char& c : name)
    if (c == '\\') c = '/';
  if (name.empty() || exists(name)) return name;

  bool absolute = name[0] == '/';
  std::vector<std::string> parts;
  size_t pos = absolute ? 1 : 0;
  // The bound includes the end of the name, so a trailing slash yields a last empty part and
  // survives the rebuild: "SUB/" gives "SUB" and "".
  while (pos <= name.size()) {
    size_t slash = name.find('/', pos);
    if (slash == std::string::npos) slash = name.size();
    parts.push_back(name.substr(pos, slash - pos));
    pos = slash + 1;
  }
  std::string result = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string next = result + part;
    // With a folder Data on disk, "data/NEW.DAT" first becomes "Data"; NEW.DAT is then looked for
    // inside it and stays as typed if nothing matches.
    if (!part.empty() && part != "." && part != ".." && !exists(next)) {
      std::string found;
      if (find_ignoring_case(result, part, &found)) next = result + found;
    }
    result = next;
    if (i + 1 < parts.size()) result += "/";
  }
  return result;
}

bool dos_name_has_base(std::string_view typed) {
  typed = without_drive(typed);
  size_t slash = typed.find_last_of("/\\");
  if (slash != std::string_view::npos) typed.remove_prefix(slash + 1);
  // Cuts at the first dot, so "A.B.C" has base "A" and ".." has none.
  typed = typed.substr(0, typed.find('.'));
  return typed.find_first_not_of(' ') != std::string_view::npos;
}

std::string dos_program_directory() {
  char path[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  // readlink writes no terminating zero, so the length has to come from n.
  std::string exe(path, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? "/" : exe.substr(0, slash);
}

}  // namespace platform
