#include "install/run_install.h"

#include <gtest/gtest.h>

#include "console_fixture.h"
#include "module_fixture.h"

namespace install::testing {
namespace {

class RunInstallTest : public ConsoleTest {
 protected:
  void SetUp() override { load_image(read_module_file(fixture_module("traps"))); }
};

TEST_F(RunInstallTest, ResultAndSavedLength) {
  struct Case {
    int subdrv;
    const char* what;
    int result;
  };
  const Case cases[] = {
      {0, "changes the image", 1},  {1, "returns -1", -1},     {2, "endless loop", -1},
      {3, "wild jump", -1},         {5, "wild write", -1},     {6, "other interrupt", -1},
      {8, "port input", -1},        {9, "port output", -1},    {10, "HLT", -1},
      {11, "invalid opcode", -1},   {13, "no routine", 1},     {14, "returns -2", 1},
      {17, "aborts the emulator", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load_image(read_module_file(fixture_module("traps")));
    unsigned install_offset = dd().install();
    EXPECT_EQ(RunInstall(c.subdrv), c.result);
    EXPECT_EQ(driversize, install_offset);  // the installation part is not saved, whatever happened
  }
}

// Sub-driver k's routine offset is the word at install + 2 + 4k: sub-driver 2
// reads install + 10. A table written by hand shows the words between are not read.
TEST_F(RunInstallTest, SubdriverKTakesTheWordAtInstallPlus2Plus4k) {
  uint16_t table = dd().install();
  uint16_t changes = routine_of(0);
  uint16_t fails = routine_of(1);
  for (int k = 0; k < 4; ++k) {
    put_word(driver + table + 2 + 4 * k, fails);
    put_word(driver + table + 4 + 4 * k, changes);  // never read
  }
  put_word(driver + table, changes);  // never read
  put_word(driver + table + 10, changes);
  EXPECT_EQ(RunInstall(2), 1);
  EXPECT_EQ(dd().npens(), 7);
  EXPECT_EQ(RunInstall(1), -1);
  EXPECT_EQ(RunInstall(3), -1);
}

TEST_F(RunInstallTest, ModuleWithoutInstallationPartIsSavedWhole) {
  load_image(read_module_file(fixture_module("whole")));
  std::vector<uint8_t> before(driver, driver + drvlen);
  ASSERT_EQ(dd().install(), 0);
  EXPECT_EQ(RunInstall(0), 1);
  EXPECT_EQ(RunInstall(3), 1);
  EXPECT_EQ(driversize, drvlen);
  EXPECT_EQ(std::vector<uint8_t>(driver, driver + drvlen), before);
}

// Offsets the module gives that lie outside the image: nothing is run and
// the routine counts as failed; a save never reaches past the image.
TEST_F(RunInstallTest, OffsetsOutsideTheImage) {
  std::vector<uint8_t> image = read_module_file(fixture_module("traps"));
  struct Case {
    const char* what;
    uint16_t install;  // 0: as assembled
    int subdrv;
    int slot_value;    // -1: as assembled
    int result;
    unsigned saved;    // 0: the install offset
  };
  const unsigned len = static_cast<unsigned>(image.size());
  const Case cases[] = {
      {"install past the end", static_cast<uint16_t>(len + 1), 0, -1, -1, len},
      {"install at the end: no table", static_cast<uint16_t>(len), 0, -1, -1, len},
      {"install so that the slot's second byte is outside", static_cast<uint16_t>(len - 3), 0, -1, -1, len - 3},
      {"negative sub-driver", 0, -1, -1, -1, 0},
      {"sub-driver far past the table", 0, 127, -1, -1, 0},
      {"routine offset past the end", 0, 0, 0xFFFF, -1, 0},
      {"routine offset at the end", 0, 0, static_cast<int>(len), -1, 0},
      {"routine at the last byte: a RETF", 0, 0, -2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = image;
    drvdata d(bytes.data());
    if (c.install) d.set_install(c.install);
    if (c.slot_value == -2) {
      bytes.back() = 0xCB;
      put_word(bytes.data() + d.install() + 2, static_cast<uint16_t>(len - 1));
    } else if (c.slot_value >= 0) {
      put_word(bytes.data() + d.install() + 2, static_cast<uint16_t>(c.slot_value));
    }
    load_image(bytes);
    EXPECT_EQ(RunInstall(c.subdrv), c.result);
    EXPECT_EQ(driversize, c.saved ? c.saved : d.install());
  }
}

// The routine asks; the answer typed ends up in the block.
TEST_F(RunInstallTest, QuestionAnsweredThroughTheConsole) {
  load_image(read_module_file(fixture_module("console")));
  type("9\ry");
  EXPECT_EQ(RunInstall(0), 1);
  EXPECT_EQ(dd().npens(), 9);
  EXPECT_EQ(dd().flags() & DF_ROTATE, DF_ROTATE);
}

TEST_F(RunInstallTest, CtrlCEndsTheInstallation) {
  load_image(read_module_file(fixture_module("console")));
  type("9\x03");
  EXPECT_EQ(exit_status_of([] { RunInstall(0); }), 1);
  EXPECT_EQ(trimmed(1), "Installation aborted");
}

}  // namespace
}  // namespace install::testing
