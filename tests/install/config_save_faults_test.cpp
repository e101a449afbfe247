// Saving the configuration onto a full disk and into a place where no file
// can be made: the program ends with its message, the old configuration
// stays byte for byte and no temporary file is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/config_file.h"
#include "install/program_flags.h"
#include "console_fixture.h"
#include "screens_fixture.h"
#include "tests/support/small_filesystem.h"

namespace install::testing {
namespace {

using corvid_test::SmallFilesystem;

class ConfigSaveFaultsTest : public ScreensTest {};

TEST_F(ConfigSaveFaultsTest, TheOldConfigurationStaysAndTheUserIsTold) {
  const struct {
    const char* what;
    bool full;  // else unwritable
    const char* message;
  } cases[] = {
      {"a full disk", true, "Fatal error - Unable to write to INSTALL.CNF"},
      {"an unwritable place", false, "Fatal error - Unable to open INSTALL.CNF"},
  };
  // A configuration far larger than the old one (a bare parameter block
  // with its mark), so that a full disk cannot take it where the old one was.
  std::string old_config = std::string(1, '\xB0') + std::string(1, '\0') + std::string(174, '\0') + "DR";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SmallFilesystem place;
    if (c.full && !place.mounted()) {
      std::printf("skipped (%s): %s\n", c.what, place.why().c_str());
      continue;
    }
    place.write("INSTALL.CNF", old_config);
    ASSERT_TRUE(c.full ? place.fill() : place.make_unwritable());
    std::vector<std::string> before = place.names();
    load_block(8000);
    flags = FLAG_LOADED | FLAG_CHANGED;
    type("Y\r");
    EXPECT_EQ(exit_status_of([] { InstallPP(); }), 1);
    bool told = false;
    for (int r = 0; r < platform::SCREEN_ROWS; ++r) told |= this->row(r) == c.message;
    EXPECT_TRUE(told) << "screen row 24: " << this->row(24);
    EXPECT_EQ(place.read("INSTALL.CNF"), old_config);
    EXPECT_EQ(place.names(), before) << "no temporary file is left";
  }
}

}  // namespace
}  // namespace install::testing
