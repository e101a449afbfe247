// Save and Plot onto a full disk and into a place where no file can be
// made: the old file stays byte for byte, the user is told, and no
// temporary file is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/corvid/largest_xy_chart.h"
#include "corvid/commands/plot_command.h"
#include "corvid/commands/save_command.h"
#include "tests/support/headless_driver.h"
#include "tests/support/small_filesystem.h"

namespace {

using corvid_test::Headless;
using corvid_test::SmallFilesystem;

enum class Fault { FULL, UNWRITABLE };

struct Case {
  const char* what;
  Fault fault;
  void (*command)(corvid::ChartState&);
  const char* old_name;  // the typed name's file, there before the command
  const char* message;
};

const Case cases[] = {
    {"Save onto a full disk", Fault::FULL, corvid::save_command, "chart.SAV",
     "Can't write save file...press any key to continue"},
    {"Plot onto a full disk", Fault::FULL, corvid::plot_command, "chart.PLT",
     "Can't write plot file...press any key to continue"},
    {"Save into an unwritable place", Fault::UNWRITABLE, corvid::save_command, "chart.SAV",
     "Can't open save file...press any key to continue"},
    {"Plot into an unwritable place", Fault::UNWRITABLE, corvid::plot_command, "chart.PLT",
     "Can't open plot file...press any key to continue"},
};

// Far smaller than what the largest chart writes, so a full disk cannot
// take the new file where the old one was.
const std::string kOld = "old bytes\r\n\x1A";

TEST(WriteFaults, TheOldFileStaysTheUserIsToldAndNoTemporaryIsLeft) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallFilesystem place;
    if (c.fault == Fault::FULL && !place.mounted()) {
      std::printf("skipped (%s): %s\n", c.what, place.why().c_str());
      continue;
    }
    place.write(c.old_name, kOld);
    std::vector<std::string> before = place.names();
    if (c.fault == Fault::FULL) {
      ASSERT_TRUE(place.fill());
      before = place.names();
    } else {
      ASSERT_TRUE(place.make_unwritable());
    }
    Headless h;
    corvid::ChartState& state = h.state;
    bench_charts::fill_largest_chart(state);
    h.keys("chart\r");
    EXPECT_EQ(h.run(c.command), Headless::Ended::ScriptEnded) << "the message waits for a key";
    EXPECT_EQ(h.trimmed_row(20), c.message);
    EXPECT_EQ(place.read(c.old_name), kOld);
    EXPECT_EQ(place.names(), before) << "no temporary file is left";
  }
}

}  // namespace
