/*
 * Turns a failed open into a short phrase by examining the path again, since errno alone may not
 * tell the cause. Both public functions save errno, resolve the typed name, then test from the
 * name outwards and return at the first obstacle. The saved errno is used only when those tests
 * find nothing.
 */
#include "platform/pc/dos_file_reason.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/pc/dos_names.h"

namespace platform {

namespace {

std::string system_reason(int error) {
  // "Permission denied" becomes "permission denied"; a second capital marks an abbreviation, which
  // keeps its case.
  std::string text = std::strerror(error);
  // The system's words begin a sentence; in a message they follow a colon.
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || !(text[1] >= 'A' && text[1] <= 'Z')))
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives ".".
std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string dos_read_failure_reason(std::string_view typed_name, uint64_t max_bytes) {
  // Saved first, as the calls below overwrite errno.
  const int error = errno;
  if (!dos_name_has_base(typed_name)) return "the name has nothing before its extension";
  std::string path = dos_resolve_path(typed_name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? "no such file" : system_reason(errno);
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  // A file of exactly max_bytes is not too large.
  if (static_cast<uint64_t>(st.st_size) > max_bytes)
    return "too large: more than " + std::to_string(max_bytes) + " bytes";
  if (::access(path.c_str(), R_OK) != 0) return system_reason(errno);
  return system_reason(error != 0 ? error : EIO);
}

std::string dos_write_failure_reason(std::string_view typed_name) {
  const int error = errno;
  if (!dos_name_has_base(typed_name)) return "the name has nothing before its extension";
  std::string path = dos_resolve_path(typed_name);
  struct stat st;
  // A failed stat is no answer here: the file may be yet to be created, so the folder decides.
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "is a folder";
    if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) return "not a regular file";
    if (::access(path.c_str(), W_OK) != 0) return system_reason(errno);
  }
  std::string folder = folder_of(path);
  if (::stat(folder.c_str(), &st) != 0) return errno == ENOENT ? "no such folder" : system_reason(errno);
  if (!S_ISDIR(st.st_mode)) return "not a folder: " + folder;
  // Creating an entry in a folder takes both write and search permission.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return system_reason(errno);
  return system_reason(error != 0 ? error : EIO);
}

}  // namespace platform
