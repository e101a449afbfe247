// The process module code runs in: a child of the program, started by
// Machine as a program of its own (corvid-emulator, emulator_program.cpp),
// that holds the emulator and nothing of the program's. It has
// limits of its own (address space, CPU time, no files, no core), no
// terminal and no descriptor but its channel; the services the module
// calls are asked of the program over that channel and served there. When
// the emulator faults, runs away with memory or aborts, this process ends
// and the program carries on.
#pragma once
#include <sys/types.h>

#include <cstdint>

#include "drivers/runtime/channel.h"

namespace drivers::runtime {

// The limits of the contained process.
// Beyond its own address space at its start: the emulator maps a
// 1 GiB buffer for the code it translates, and needs some room besides.
constexpr uint64_t CONTAINED_EXTRA_ADDRESS_SPACE = uint64_t{1536} << 20;
// The memory it may take beyond what it held when it started (the
// memory its start took), watched by the program while
// it waits for it; under the sanitizers the address space cannot be
// limited. A printer's whole page takes some megabytes.
constexpr uint64_t CONTAINED_MAX_GROWTH = uint64_t{256} << 20;
// Under AddressSanitizer the freed memory it holds back alone is 256 MiB.
constexpr uint64_t CONTAINED_MAX_GROWTH_SANITIZED = uint64_t{1} << 30;
// CPU seconds for the whole life of one machine (one plot, one routine).
constexpr uint64_t CONTAINED_CPU_SECONDS = 900;

// Whether this is a build with AddressSanitizer, whose reports in the
// contained process are faults of our own code: the program then fails
// with it (machine.cpp).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CONTAINED_SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool CONTAINED_SANITIZED = true;
#else
constexpr bool CONTAINED_SANITIZED = false;
#endif
#else
constexpr bool CONTAINED_SANITIZED = false;
#endif

// The descriptor the emulator's program finds its channel at.
constexpr int CHANNEL_DESCRIPTOR = 3;

// In the emulator's program, before any module code: drops everything of
// the program's (descriptors, signal dispositions), sets the limits, and
// serves the machine's requests through `shared` until `parent` ends it or
// is gone. Never returns.
[[noreturn]] void run_contained_pc(Channel::Shared* shared, pid_t parent);

}  // namespace drivers::runtime
