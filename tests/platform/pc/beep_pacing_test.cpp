// The beep's wait: held for a key refused now and then, never piled up.
#include "platform/pc/beep_pacing.h"

#include <gtest/gtest.h>


namespace {

using platform::BEEP_TONE_NS;
using platform::BeepPacing;

constexpr int64_t MS = 1'000'000;

TEST(BeepPacing, WaitsOnlyWithNoKeyWaitingAndOncePerTone) {
  const struct {
    int64_t at_ms;
    bool keys_waiting;
    int64_t wait;
  } steps[] = {
      {1000, false, BEEP_TONE_NS},  // a key refused on its own: the tone's wait
      {1000, true, 0},              // more keys behind it: no wait
      {1100, false, 0},             // within the tone of the last wait
      {1199, false, 0},
      {1200, false, BEEP_TONE_NS},  // a tone later
      {1300, true, 0},
      {5000, true, 0},              // however late, keys waiting mean no wait
      {5000, false, BEEP_TONE_NS},
  };
  BeepPacing pacing;
  for (const auto& s : steps)
    EXPECT_EQ(pacing.wait_for(s.keys_waiting, s.at_ms * MS), s.wait) << "at " << s.at_ms << " ms";
}

TEST(BeepPacing, TheFirstBeepWaitsWhateverTheClockSays) {
  for (int64_t start : {int64_t{0}, int64_t{-5} * BEEP_TONE_NS, int64_t{42}}) {
    BeepPacing pacing;
    EXPECT_EQ(pacing.wait_for(false, start), BEEP_TONE_NS) << start;
  }
}

}  // namespace
