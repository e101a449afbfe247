// Preloaded into a program under test (LD_PRELOAD): fdatasync(2), which a
// write calls just before it renames its temporary file over the old one,
// first raises the signal numbered in RAISE_AT_SYNC. So a test ends a run at
// the one moment its temporary file is whole and not yet in place, every time.
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>

extern "C" int fdatasync(int fd) {
  if (const char* sig = std::getenv("RAISE_AT_SYNC")) ::raise(std::atoi(sig));
  return static_cast<int>(::syscall(SYS_fdatasync, fd));
}
