/*
 * Checks the resolved path step by step, from existence to read permission, and words the first
 * check that fails.
 */
#include "penplot/plot_file/file_problem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/pc/dos_files.h"

namespace penplot {

std::string file_problem(const std::string& typed_name, uint64_t max_bytes) {
  std::string path = platform::dos_resolve_path(typed_name);
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return "no such file";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  // The bound is inclusive: a file of exactly max_bytes goes on to the next check.
  if (static_cast<uint64_t>(st.st_size) > max_bytes)
    return "larger than " + std::to_string(max_bytes) + " bytes";
  if (::access(path.c_str(), R_OK) != 0) return std::strerror(errno);
  return "cannot be opened";
}

}  // namespace penplot
