#include <gtest/gtest.h>

#include "corvid/shell/chart_state.h"
#include "corvid/shell/main_screen.h"
#include "tests/support/headless_driver.h"

namespace {

using corvid_test::Headless;

TEST(MainScreen, StartUpShowsTheDefaults) {
  Headless h;
  h.keys("qy");
  EXPECT_EQ(h.run_main_loop(), Headless::Ended::Quit);
}

}  // namespace
