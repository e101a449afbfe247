// One run of install's code under a fuzz target: a scripted console with the
// keyboard interrupt handler set as main sets it, and, when the run is over,
// every part of the program's state back as at its start.
#pragma once
#include <vector>

#include "platform/testing/scripted_host.h"
#include "tests/fuzz/fuzz_input.h"

namespace fuzz {

class InstallRun {
 public:
  explicit InstallRun(const std::vector<platform::KeyEvent>& keys);
  ~InstallRun();
  InstallRun(const InstallRun&) = delete;
  InstallRun& operator=(const InstallRun&) = delete;

  // Runs what may end the program (fatal) or outlast the keys; both are ways
  // a run ends, and are caught.
  template <typename F>
  void run(F&& part) {
    try {
      part();
    } catch (const platform::ProgramExit&) {
    } catch (const platform::ScriptEnded&) {
    }
  }

  platform::ScriptedHost host;
};

// An input that is a module image, then a byte that chooses, then keys (see
// split_input): the image goes into the module buffer as LoadDriver leaves
// it (driversize its length), the choice is 0 without a tail.
struct ModuleInput {
  uint8_t choice;
  std::vector<platform::KeyEvent> keys;
};
ModuleInput module_input(const SplitInput& in);
void load_module(const SplitInput& in);

}  // namespace fuzz
