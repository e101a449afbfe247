// corvid-emulator: the program that module code runs in, started by
// Machine (machine.cpp) for each emulated PC and by nothing else. It takes
// the channel as descriptor 3 and the pid of the program that started it
// as its one argument; it is the only program that links the emulator, so
// that install and penplot start without loading it.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "drivers/runtime/channel.h"
#include "drivers/runtime/contained_pc.h"

int main(int argc, char** argv) {
  using namespace drivers::runtime;
  if (argc != 2) {
    std::fprintf(stderr, "corvid-emulator: started by install and penplot only\n");
    return 2;
  }
  char* end = nullptr;
  errno = 0;
  const long parent = std::strtol(argv[1], &end, 10);
  if (errno != 0 || end == argv[1] || *end != '\0' || parent <= 1 || parent != getppid()) return 2;
  Channel::Shared* shared = Channel::map_shared(CHANNEL_DESCRIPTOR);
  if (shared == nullptr) return 2;
  run_contained_pc(shared, static_cast<pid_t>(parent));
}

// Under LeakSanitizer: the emulator library keeps the bitmap it makes for a
// page of code that rewrites itself when the engine is closed. That is the
// library's own, not ours to free, so it is not reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:tb_invalidate_phys_page_fast\n"; }
