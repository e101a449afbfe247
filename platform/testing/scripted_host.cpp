/*
 * Plays a queue of keys to the program under test and records what it shows and how it beeps;
 * beep() moves a simulated clock forward by the wait the pacing rule returns.
 */
#include "platform/testing/scripted_host.h"

namespace platform {

ScriptedHost::ScriptedHost(std::vector<KeyEvent> keys) : keys_(keys.begin(), keys.end()) {}

void ScriptedHost::push(const std::vector<KeyEvent>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

KeyEvent ScriptedHost::wait_key() {
  ++key_waits_;
  // The page is copied before the empty check, so the wait that ends the script still records its
  // picture.
  if (graphics_ != nullptr) graphics_shown_.push_back(*graphics_);
  if (keys_.empty()) throw ScriptEnded{};
  KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

void ScriptedHost::beep() {
  ++beeps_;
  int64_t wait = pacing_.wait_for(key_ready(), clock_ns_);
  if (wait == 0) return;
  ++beep_waits_;
  clock_ns_ += wait;
}

KeyEvent key_of_char(uint8_t ch) {
  switch (ch) {
    case 13: return KEY_EVENT_ENTER;
    case 8: return KEY_EVENT_BACKSPACE;
    case 27: return KEY_EVENT_ESC;
    case 9: return KeyEvent{9, SCAN_TAB};
    default: return KeyEvent{ch, 0};
  }
}

std::vector<KeyEvent> keys_of_text(std::string_view text) {
  std::vector<KeyEvent> keys;
  for (char c : text) keys.push_back(key_of_char(static_cast<uint8_t>(c)));
  return keys;
}

}  // namespace platform
