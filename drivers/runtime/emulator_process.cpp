#include "drivers/runtime/emulator_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "drivers/runtime/contained_pc.h"

extern char** environ;

namespace drivers::runtime {

namespace {

// Where an installed suite keeps install and its files, from its binary
// folder (cmake/installed_layout.cmake).
#ifdef CORVID_BINDIR_TO_PRIVATE
constexpr const char* BINDIR_TO_PRIVATE = CORVID_BINDIR_TO_PRIVATE;
#else
constexpr const char* BINDIR_TO_PRIVATE = "../lib/corvid";
#endif

std::string own_folder() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
  if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return {};
  std::string path(buf.data(), static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

bool is_program(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string find_emulator() {
  const std::string folder = own_folder();
  if (!folder.empty()) {
    for (const std::string& path :
         {folder + "/" + EMULATOR_PROGRAM, folder + "/" + BINDIR_TO_PRIVATE + "/" + EMULATOR_PROGRAM})
      if (is_program(path)) return path;
  }
  throw std::runtime_error(std::string("cannot run module code: ") + EMULATOR_PROGRAM + " not found beside " +
                           (folder.empty() ? std::string("this program") : folder));
}

pid_t start_emulator(const std::string& path, int channel_fd) {
  // Everything the child needs is made before the fork: after it, only
  // calls that are safe there.
  const std::string parent = std::to_string(getpid());
  std::vector<char*> argv{const_cast<char*>(EMULATOR_PROGRAM), const_cast<char*>(parent.c_str()), nullptr};
  std::vector<char*> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e)
    if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0 || std::strncmp(*e, "UBSAN_OPTIONS=", 14) == 0 ||
        std::strncmp(*e, "LSAN_OPTIONS=", 13) == 0)
      env.push_back(*e);
  env.push_back(nullptr);
  // Clear of 0 to 3, which the child fills.
  const int opened = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (opened < 0) return -1;
  const int null = fcntl(opened, F_DUPFD_CLOEXEC, CHANNEL_DESCRIPTOR + 1);
  close(opened);
  if (null < 0) return -1;
  const pid_t parent_pid = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    // Death with the program, set before the new program can run; and an
    // end at once should the program be gone already.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent_pid) _exit(0);
    int fd = channel_fd;
    if (fd < CHANNEL_DESCRIPTOR + 1) fd = fcntl(fd, F_DUPFD_CLOEXEC, CHANNEL_DESCRIPTOR + 1);
    if (fd < 0 || dup2(fd, CHANNEL_DESCRIPTOR) != CHANNEL_DESCRIPTOR) _exit(127);
    for (int i = 0; i < (CONTAINED_SANITIZED ? 2 : 3); ++i)
      if (dup2(null, i) != i) _exit(127);
    close_range(CHANNEL_DESCRIPTOR + 1, ~0U, 0);
    execve(path.c_str(), argv.data(), env.data());
    _exit(127);
  }
  close(null);
  return pid;
}

}  // namespace drivers::runtime
