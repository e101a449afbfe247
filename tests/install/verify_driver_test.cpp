/*
 * Spoils a sound parameter block one way at a time and compares the lines VerifyDriver prints with
 * those expected. The fixture builds the sound block in driver memory, a case changes it through a
 * drvdata, and lines() reads the outcome back from the scripted screen. VerifyDriver goes on after
 * a failed test, so one change can give several lines, and their order is part of what is checked.
 */
#include "install/verify_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "module_fixture.h"

namespace install::testing {
namespace {

class VerifyDriverTest : public ConsoleTest {
 protected:
  // A block that passes every test: 800 x 600 dots at 100 dpi, 8 x 6 inches.
  void SetUp() override {
    // The memory comes zeroed, so fields not set below, such as nbit and nilace, are 0, which
    // passes.
    GetDrvMem(DRVDATA_SIZE);
    drvdata d = dd();
    std::strcpy(d.model(), "Test");
    d.set_xdpi(100.0f);
    d.set_ydpi(100.0f);
    d.set_xwid(8.0f);
    d.set_ywid(6.0f);
    // The last dot, not the count: 800 dots / 100 dpi = 8 inches, exactly xwid. The block sits on
    // the limit, so a width of 8.01 already fails.
    d.set_xmax(799);
    d.set_ymax(599);
    d.set_npens(1);
    d.set_minvel(1);
    d.set_maxvel(10);
    d.set_baud(7);
    std::memcpy(d.id(), "DR", 2);
  }
  // The rows with text, top to bottom. Blank rows are dropped, so a stray empty line between
  // messages goes unnoticed here.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (int r = 0; r < platform::SCREEN_ROWS; ++r)
      if (!trimmed(r).empty()) out.push_back(trimmed(r));
    return out;
  }
};

TEST_F(VerifyDriverTest, EachFailedTestPrintsItsLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    // A std::function and not a plain function pointer, because the NaN cases capture a variable.
    std::function<void(drvdata)> change;
    std::vector<std::string> lines;
  };
  // Values come in pairs around a limit where there is one, such as baud 8 and 9. A NaN fails its
  // own range test and the width test that uses it. At 32768 dpi, 800 dots are about 0.024 inches,
  // far below 8, hence the second line; the 32767 case lowers xwid to 0.02 so that it fits.
  const Case cases[] = {
      {"a sound block", [](drvdata) {}, {}},
      {"xmax 799, xdpi 100, xwid 8.01", [](drvdata d) { d.set_xwid(8.01f); }, {"xwid > xmax. Continuing..."}},
      {"xmax 65535 wraps to 0 dots",
       [](drvdata d) { d.set_xmax(65535); },
       {"xwid > xmax. Continuing..."}},
      {"ymax 599, ydpi 100, ywid 6.01", [](drvdata d) { d.set_ywid(6.01f); }, {"ywid > ymax. Continuing..."}},
      {"baud 8", [](drvdata d) { d.set_baud(8); }, {}},
      {"baud 9", [](drvdata d) { d.set_baud(9); }, {"Bad npens or baud. Continuing..."}},
      {"baud -1", [](drvdata d) { d.set_baud(-1); }, {"Bad npens or baud. Continuing..."}},
      {"npens -1", [](drvdata d) { d.set_npens(-1); }, {"Bad npens or baud. Continuing..."}},
      {"npens 0", [](drvdata d) { d.set_npens(0); }, {}},
      {"nilace 10, nbit 8", [](drvdata d) { d.set_nilace(10); d.set_nbit(8); }, {}},
      {"nilace 11", [](drvdata d) { d.set_nilace(11); }, {"Bad nbit or nilace. Continuing..."}},
      {"nbit 9", [](drvdata d) { d.set_nbit(9); }, {"Bad nbit or nilace. Continuing..."}},
      {"nbit -1", [](drvdata d) { d.set_nbit(-1); }, {"Bad nbit or nilace. Continuing..."}},
      {"model of 29 characters", [](drvdata d) { std::memset(d.model(), 'M', 29); }, {}},
      {"model of 30 bytes without NUL",
       [](drvdata d) { std::memset(d.model(), 'M', 30); },
       {"Bad model name. Continuing..."}},
      {"minvel equal to maxvel", [](drvdata d) { d.set_minvel(10); }, {}},
      {"minvel above maxvel", [](drvdata d) { d.set_minvel(11); }, {"minvel > maxvel. Continuing..."}},
      {"xdpi NaN",
       [nan](drvdata d) { d.set_xdpi(nan); },
       {"Bad xdpi. Continuing...", "xwid > xmax. Continuing..."}},
      {"ywid NaN",
       [nan](drvdata d) { d.set_ywid(nan); },
       {"Bad ywid. Continuing...", "ywid > ymax. Continuing..."}},
      // 600 dots at 0 dpi are infinitely wide; 800 at 32768 dpi are not 8 inches.
      {"ydpi 0 and xdpi 32768",
       [](drvdata d) { d.set_ydpi(0.0f); d.set_xdpi(32768.0f); },
       {"Bad xdpi. Continuing...", "Bad ydpi. Continuing...", "xwid > xmax. Continuing..."}},
      {"xdpi 32767 passes its own test", [](drvdata d) { d.set_xdpi(32767.0f); d.set_xwid(0.02f); }, {}},
      {"xwid negative", [](drvdata d) { d.set_xwid(-1.0f); }, {"Bad xwid. Continuing..."}},
      {"xmax 0", [](drvdata d) { d.set_xmax(0); d.set_xwid(0.01f); }, {"Bad xmax or ymax. Continuing..."}},
      {"id Dr", [](drvdata d) { d.id()[1] = 'r'; }, {"Bad id. Continuing..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host = platform::ScriptedHost();
    // Called again by hand, since the case before has spoiled the block; the new host above
    // likewise clears its messages.
    SetUp();
    c.change(dd());
    VerifyDriver();
    EXPECT_EQ(lines(), c.lines);
  }
}

// Every test fails at once: twelve lines, in order, each ending in CR LF.
TEST_F(VerifyDriverTest, AllTwelveInOrder) {
  // Replaces the sound block from SetUp. The zeros alone already fail the tests of ywid, xmax,
  // ymax and id.
  GetDrvMem(DRVDATA_SIZE);  // all zero
  drvdata d = dd();
  std::memset(d.model(), 'x', MODEL_LEN);
  // A negative dpi also spoils the size tests: one dot at -1 dpi is -1 inch, and even a ywid of 0
  // is more than that.
  d.set_xdpi(-1.0f);
  d.set_ydpi(-1.0f);
  d.set_xwid(std::numeric_limits<float>::quiet_NaN());
  d.set_minvel(2);
  d.set_npens(-1);
  d.set_nbit(9);
  VerifyDriver();
  const std::vector<std::string> expected = {
      "Bad model name. Continuing...", "Bad xdpi. Continuing...",
      "Bad ydpi. Continuing...",       "Bad xwid. Continuing...",
      "Bad ywid. Continuing...",       "Bad xmax or ymax. Continuing...",
      "xwid > xmax. Continuing...",    "ywid > ymax. Continuing...",
      "minvel > maxvel. Continuing...", "Bad id. Continuing...",
      "Bad npens or baud. Continuing...", "Bad nbit or nilace. Continuing...",
  };
  EXPECT_EQ(lines(), expected);
  // Twelve lines from row 0 fill rows 0 to 11; row 12, column 0 shows that the last one ended in
  // CR LF too.
  EXPECT_EQ(host.screen().cursor_row(), 12);
  EXPECT_EQ(host.screen().cursor_col(), 0);
}

}  // namespace
}  // namespace install::testing
