// How long a beep holds the program. The PC's speaker sounded for about
// 0.2 s and the program waited for it; kept for a key refused now and then,
// that wait must not add up when keys come faster than that (a paste, a key
// held down), or the program would stop answering for minutes. So a beep
// while more keys are already waiting rings without the wait, and no wait
// starts within 0.2 s of the one before. One rule for every host; the time
// is the caller's, so that tests can set it.
#pragma once
#include <cstdint>

namespace platform {

constexpr int64_t BEEP_TONE_NS = 200'000'000;

class BeepPacing {
 public:
  // For a beep at now_ns (any steady clock): how long the host holds the
  // program, 0 or BEEP_TONE_NS.
  int64_t wait_for(bool keys_waiting, int64_t now_ns);

 private:
  bool waited_ = false;
  int64_t last_wait_ns_ = 0;
};

// The host's steady clock, in nanoseconds.
int64_t steady_clock_ns();

}  // namespace platform
