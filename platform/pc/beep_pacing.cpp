/*
 * Grants or refuses each beep its hold, measured from the start of the last hold granted.
 */
#include "platform/pc/beep_pacing.h"

#include <chrono>

namespace platform {

int64_t BeepPacing::wait_for(bool keys_waiting, int64_t now_ns) {
  if (keys_waiting) return 0;
  // Without waited_, a clock still below BEEP_TONE_NS would deny the first beep its wait.
  if (waited_ && now_ns - last_wait_ns_ < BEEP_TONE_NS) return 0;
  waited_ = true;
  last_wait_ns_ = now_ns;
  return BEEP_TONE_NS;
}

int64_t steady_clock_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace platform
