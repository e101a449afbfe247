// Runs corvid headless for tests: the main loop or one command on the
// in-memory host, with a script of keys, then the screen, the graphics pages
// shown and the beeps are read back.
#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "corvid/state/chart_state.h"

#include "platform/testing/scripted_host.h"

namespace corvid_test {

class Headless {
 public:
  // A fresh chart state (as at program start) and an empty key script.
  Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // The program's state: the one the main loop and the commands run on.
  corvid::ChartState state;
  ~Headless();

  platform::ScriptedHost& host() { return host_; }
  const platform::TextScreen& screen() { return host_.screen(); }

  void keys(std::string_view text) { host_.push(platform::keys_of_text(text)); }
  void key(platform::KeyEvent k) { host_.push(k); }

  enum class Ended { Quit, ScriptEnded, ProgramExit };
  // Runs the main loop until Quit, program exit or the end of the script.
  Ended run_main_loop();
  // Runs one command (any callable, given the state when it takes one)
  // until it returns or the script ends.
  template <typename F>
  Ended run(F command) {
    try {
      if constexpr (std::is_invocable_v<F, corvid::ChartState&>)
        command(state);
      else
        command();
    } catch (const platform::ScriptEnded&) {
      return Ended::ScriptEnded;
    } catch (const platform::ProgramExit& e) {
      exit_status_ = e.status;
      return Ended::ProgramExit;
    }
    return Ended::Quit;
  }
  int exit_status() const { return exit_status_; }

  // Screen text helpers: one row, or a run of cells from (row, col).
  std::string row(int r) const;
  std::string text_at(int r, int c, int length) const;
  // The row with trailing blanks removed.
  std::string trimmed_row(int r) const;
  uint8_t attr_at(int r, int c) const;
  // The text in reverse video on a row: the highlighted menu item.
  std::string highlighted(int r = 20) const;

 private:
  platform::ScriptedHost host_;
  int exit_status_ = 0;
};

}  // namespace corvid_test
