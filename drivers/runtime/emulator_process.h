// Where the emulator's program lies and how a Machine starts it: a fresh
// program by exec, not a copy of the caller, so that install and penplot
// need not link the emulator, and so that nothing of theirs (memory,
// descriptors, environment) is in the process that runs module code.
#pragma once
#include <sys/types.h>

#include <string>

namespace drivers::runtime {

constexpr const char* EMULATOR_PROGRAM = "corvid-emulator";

// The emulator's program: beside the running program (the build tree, and
// install in its private folder), else in the private folder of an
// installed suite (its private folder, from the binary folder). Throws std::runtime_error
// naming the folder looked in when there is none.
std::string find_emulator();

// Forks and execs `path` with the channel `channel_fd` as its descriptor 3,
// 0 to 2 on /dev/null (2 kept in a build with sanitizers, whose reports
// must be seen), an empty environment (but the sanitizers' options), and
// death on this process's end. The pid, or -1 when it cannot be started.
pid_t start_emulator(const std::string& path, int channel_fd);

}  // namespace drivers::runtime
