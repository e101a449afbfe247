// The in-memory host that tests drive: keys come from a script, the text
// screen and every graphics page shown are kept for reading back, beeps are
// counted, and so are the waits they would hold the program for (the shared
// pacing rule on a clock that only those waits move). When the script runs
// out, wait_key throws ScriptEnded.
#pragma once
#include <deque>
#include <string_view>
#include <vector>

#include "platform/pc/beep_pacing.h"
#include "platform/pc/host.h"

namespace platform {

struct ScriptEnded {};

class ScriptedHost : public Host {
 public:
  ScriptedHost() = default;
  explicit ScriptedHost(std::vector<KeyEvent> keys);

  void push(KeyEvent key) { keys_.push_back(key); }
  void push(const std::vector<KeyEvent>& keys);

  TextScreen& screen() override { return screen_; }
  const TextScreen& screen() const { return screen_; }
  KeyEvent wait_key() override;
  bool key_ready() override { return !keys_.empty(); }
  void beep() override;
  void show_graphics(const GraphicsPage* page) override { graphics_ = page; }

  int beeps() const { return beeps_; }
  int beep_waits() const { return beep_waits_; }
  int key_waits() const { return key_waits_; }
  size_t keys_left() const { return keys_.size(); }
  bool in_graphics() const { return graphics_ != nullptr; }
  // A copy of the graphics page as it stood at each key wait in graphics mode.
  const std::vector<GraphicsPage>& graphics_shown() const { return graphics_shown_; }

 private:
  TextScreen screen_;
  std::deque<KeyEvent> keys_;
  const GraphicsPage* graphics_ = nullptr;
  std::vector<GraphicsPage> graphics_shown_;
  BeepPacing pacing_;
  int64_t clock_ns_ = 0;
  int beeps_ = 0;
  int beep_waits_ = 0;
  int key_waits_ = 0;
};

// Key scripts. Plain text gives one key per byte, with Enter (13), Backspace
// (8) and Escape (27) carrying their scan codes.
KeyEvent key_of_char(uint8_t ch);
std::vector<KeyEvent> keys_of_text(std::string_view text);
constexpr KeyEvent KEY_EVENT_ENTER{13, SCAN_ENTER};
constexpr KeyEvent KEY_EVENT_ESC{27, SCAN_ESC};
constexpr KeyEvent KEY_EVENT_BACKSPACE{8, SCAN_BACKSPACE};
constexpr KeyEvent KEY_EVENT_RIGHT{0, SCAN_RIGHT};
constexpr KeyEvent KEY_EVENT_LEFT{0, SCAN_LEFT};
constexpr KeyEvent KEY_EVENT_UP{0, SCAN_UP};
constexpr KeyEvent KEY_EVENT_DOWN{0, SCAN_DOWN};
constexpr KeyEvent KEY_EVENT_F1{0, SCAN_F1};
constexpr KeyEvent KEY_EVENT_CTRL_Z{CTRL_Z, 0x2C};
constexpr KeyEvent KEY_EVENT_CTRL_C{3, 0x2E};

}  // namespace platform
