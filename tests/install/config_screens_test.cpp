/*
 * Drives the installer's status box and its port, baud rate, pen and rotation questions, and
 * checks both the screen and the parameter block behind them. A test loads a fresh block, sets the
 * fields that matter through dd(), and queues its keys before calling the screen function, which
 * takes them as it asks. Afterwards seen() and ever_shown() look back at the screens recorded on
 * the way, while dd() and flags show what was stored. FLAG_CHANGED is expected once an answer has
 * been accepted, even one that equals the old value.
 */
#include "install/device_list.h"
#include "install/output_screens.h"
#include "install/pen_screens.h"
#include "install/status_box.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "screens_fixture.h"

namespace install {
namespace {

using testing::ScreensTest;
using testing::trim;

// The rows of the status box printed from row 0; each must keep 51 columns.
class StatusBox : public ScreensTest {
 protected:
  // ShowPP draws from the cursor, so moving it to the corner puts the nine box rows at screen rows
  // 0 to 8. The bottom border has no blanks in it, so its trimmed length of 51 also shows that
  // nothing is printed to its right.
  std::vector<std::string> box() {
    locate(0, 0);
    ShowPP();
    std::vector<std::string> rows;
    for (int r = 0; r < 9; ++r) rows.push_back(host.screen().row_text(r).substr(0, 51));
    EXPECT_EQ(trim(host.screen().row_text(8)).size(), 51u) << "the box ends in column 51";
    return rows;
  }
  // Pads or cuts border, label and value to 50 columns, then adds the right border as the 51st.
  // The 18 characters of " Printer/Plotter: ", for example, leave 31 for the value.
  static std::string line(const char* label, const std::string& value) {
    std::string text = "\xBA" + std::string(label) + value;
    text.resize(50, ' ');
    return text + "\xBA";
  }
};

// Ports and baud rates are stored as numbers counted from 0: port 3 shows as COM1 and rate 4 as
// 1200. The model name and the 6.000 of the plot size come from the block load_block makes.
TEST_F(StatusBox, ShowsEveryValueInItsField) {
  load_block();
  dd().device()[0] = 3;  // COM1
  dd().set_baud(4);
  dd().set_minvel(1);
  dd().set_maxvel(38);
  dd().set_penvel(20);
  dd().set_xwid(7.5f);
  dd().set_flags(DF_ROTATE);
  std::vector<std::string> rows = box();
  EXPECT_EQ(rows[0], "\xC9" + std::string(14, '\xCD') + " Current Configuration " + std::string(12, '\xCD') + "\xBB");
  EXPECT_EQ(rows[1], "\xBA" + std::string(49, ' ') + "\xBA");
  EXPECT_EQ(rows[2], line(" Printer/Plotter: ", "Test Plotter"));
  EXPECT_EQ(rows[3], line("     Output port: ", "COM1"));
  EXPECT_EQ(rows[4], line("       Baud rate: ", "1200"));
  EXPECT_EQ(rows[5], line("       Plot size: ", "7.500 x 6.000"));
  EXPECT_EQ(rows[6], line("    Pen velocity: ", "20"));
  EXPECT_EQ(rows[7], line("   Plot rotation: ", "Yes"));
  EXPECT_EQ(rows[8], "\xC8" + std::string(49, '\xCD') + "\xBC");
}

// Text fields stop at 30 characters, even in the middle of a number: 1e20 as a float prints 21
// digits and ".000", which leaves room for " x 6." only. The velocity keeps three characters, so
// 12345 shows as 123, while the pen count after it is shown whole. The device begins with a
// letter, not a serial port's number, hence no baud rate.
TEST_F(StatusBox, CutsLongValuesToTheirFields) {
  load_block();
  std::strcpy(dd().device(), "A-DEVICE-NAME-OF-FORTY-CHARACTERS-LONG!!");
  dd().set_xwid(1e20f);
  dd().set_flags(DF_PENS);
  dd().set_minvel(0);
  dd().set_maxvel(30000);
  dd().set_penvel(12345);
  dd().set_npens(-32768);
  std::vector<std::string> rows = box();
  EXPECT_EQ(rows[3], line("     Output port: ", "A-DEVICE-NAME-OF-FORTY-CHARACT"));
  EXPECT_EQ(rows[4], line("       Baud rate: ", "N/A"));
  EXPECT_EQ(rows[5], line("       Plot size: ", "100000002004087734272.000 x 6."));
  EXPECT_EQ(rows[6], line("    Pen velocity: ", "123    Number of pens: -32768"));
  EXPECT_EQ(rows[7], line("   Plot rotation: ", "No"));
}

// Filling both fields to the last byte leaves no terminator, so the box has to limit them by
// length; otherwise the text would run on into whatever follows in the block.
TEST_F(StatusBox, ModelAndDeviceWithoutTheirNul) {
  load_block();
  std::memset(dd().model(), 'M', MODEL_LEN);
  std::memset(dd().device(), 'D', DEVICE_LEN);
  std::vector<std::string> rows = box();
  EXPECT_EQ(rows[2], line(" Printer/Plotter: ", std::string(30, 'M')));
  EXPECT_EQ(rows[3], line("     Output port: ", std::string(30, 'D')));
}

// Only ports 3 and 4 have a rate, and only 0 to 7 are rates; 8 and -1, just outside that range,
// must give N/A too.
TEST_F(StatusBox, BaudRateOnlyForTheSerialPorts) {
  struct Case {
    int port, baud;
    const char* shown;
  } cases[] = {{3, 0, "110"}, {4, 7, "9600"}, {0, 4, "N/A"}, {5, 4, "N/A"}, {3, 8, "N/A"}, {4, -1, "N/A"}};
  for (const Case& c : cases) {
    load_block();
    dd().device()[0] = static_cast<char>(c.port);
    dd().set_baud(c.baud);
    EXPECT_EQ(box()[4], line("       Baud rate: ", c.shown)) << c.port << " " << c.baud;
  }
}

// Equal velocity limits mean the device has no velocity to set, whatever their value; the pen
// count is still shown after the N/A.
TEST_F(StatusBox, PensWithoutVelocity) {
  load_block();
  dd().set_flags(DF_PENS);
  dd().set_minvel(5);
  dd().set_maxvel(5);
  dd().set_npens(8);
  EXPECT_EQ(box()[6], line("    Pen velocity: ", "N/A    Number of pens: 8"));
}

// A private current directory for the names GetPort tries.
class OutputPort : public ScreensTest {
 protected:
  // GetPort creates files in the current directory, so each test moves to an empty one. The old
  // directory is noted before the move, for TearDown to return to.
  void SetUp() override {
    char templ[] = "/tmp/install-port-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
    ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    load_block();
  }
  // Leaves the directory before deleting it, so that the process isn't left in one that no longer
  // exists.
  void TearDown() override {
    EXPECT_EQ(chdir(cwd_), 0);
    std::filesystem::remove_all(dir_);
  }
  int entries() const {
    auto it = std::filesystem::directory_iterator(dir_);
    return static_cast<int>(std::distance(it, std::filesystem::directory_iterator()));
  }
  static constexpr int QUESTION_ROW = 14;
  std::string dir_;
  char cwd_[4096];
};

// Option 3 is stored as the byte 2, one less than its number, over the P of the old name; the rest
// of the name stays. The default is 7 because a device that starts with a letter is a name, not a
// port number.
TEST_F(OutputPort, StandardOutputChangesOnlyTheFirstByte) {
  std::strcpy(dd().device(), "PLOTTER.DAT");
  type("3\r");
  GetPort();
  EXPECT_EQ(seen(0, 5), "1.   Send output to LPT1");
  EXPECT_EQ(seen(0, 12), "Esc  Return to previous menu");
  EXPECT_EQ(seen(0, QUESTION_ROW), "Enter option number (Esc or 1 to 7): 7");
  EXPECT_EQ(dd().device()[0], 2);
  EXPECT_STREQ(dd().device() + 1, "LOTTER.DAT");
  EXPECT_EQ(flags, FLAG_CHANGED);
}

TEST_F(OutputPort, DefaultFollowsTheFirstByte) {
  dd().device()[0] = 5;
  type("\x1b");
  GetPort();
  EXPECT_EQ(seen(0, QUESTION_ROW), "Enter option number (Esc or 1 to 7): 6");
  EXPECT_EQ(flags, 0);
}

// The first Enter picks option 7 and the second accepts the name offered. LPT1 is then stored as
// text rather than as the byte 0, and the status box shows it the same way.
TEST_F(OutputPort, ThroughDosWithTheDefaultName) {
  type("7\r\r");
  GetPort();
  EXPECT_EQ(seen(2, QUESTION_ROW + 2), "Enter filename: LPT1");
  EXPECT_STREQ(dd().device(), "LPT1");
  EXPECT_EQ(flags, FLAG_CHANGED);
  EXPECT_EQ(entries(), 0) << "the file made for the test is removed";
  locate(0, 0);
  ShowPP();
  EXPECT_EQ(row(3).substr(0, 23), "\xBA     Output port: LPT1");
  EXPECT_EQ(row(4).substr(0, 22), "\xBA       Baud rate: N/A");
}

// GetPort tries a name by opening it, which must neither empty a file that was already there nor
// remove it afterwards.
TEST_F(OutputPort, AnExistingFileStaysAsItWas) {
  { std::ofstream("plot.out") << "keep me"; }
  type("7\rplot.out\r");
  GetPort();
  EXPECT_STREQ(dd().device(), "plot.out");
  std::ifstream in("plot.out");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "keep me");
}

// After the refused name, the space answers the message and Esc leaves the menu that comes back.
// Its default of 2 comes from the untouched first byte, 1.
TEST_F(OutputPort, ANameThatCannotBeOpenedShowsTheMenuAgain) {
  std::strcpy(dd().device(), "\x01old");
  type("7\rno\\such\\dir.out\r \x1b");
  GetPort();
  EXPECT_TRUE(ever_shown("Unable to open no\\such\\dir.out.  Press any key to continue..."));
  EXPECT_EQ(seen(host.seen.size() - 1, QUESTION_ROW), "Enter option number (Esc or 1 to 7): 2")
      << "the port menu again";
  EXPECT_STREQ(dd().device(), "\x01old");
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(entries(), 0);
}

// Choosing option 7 stores nothing by itself; the block changes only once a name is accepted.
TEST_F(OutputPort, EscAtTheNameChangesNothing) {
  type("7\r\x1b");
  GetPort();
  EXPECT_EQ(dd().device()[0], 0);
  EXPECT_EQ(flags, 0);
}

// A number outside the menu beeps and the question goes on without a message to dismiss, so the 5
// follows at once. It is stored as 4, just as the old rate 7 is offered as option 8.
TEST_F(ScreensTest, BaudRateRefusesNineThenTakesFive) {
  load_block();
  dd().set_baud(7);
  type("9\r5\r");
  GetBaud();
  EXPECT_EQ(seen(0, 5), "1.    110 Baud");
  EXPECT_EQ(seen(0, 13), "Esc  Return to previous menu");
  EXPECT_EQ(seen(0, 15), "Enter option number (Esc or 1 to 8): 8");
  EXPECT_EQ(host.beeps(), 1);
  EXPECT_EQ(dd().baud(), 4);
  EXPECT_EQ(flags, FLAG_CHANGED);
}

TEST_F(ScreensTest, BaudRateEscKeepsIt) {
  load_block();
  dd().set_baud(2);
  type("\x1b");
  GetBaud();
  EXPECT_EQ(dd().baud(), 2);
  EXPECT_EQ(flags, 0);
}

// One run of GetVel. Keys that lead to an "Invalid" message end in a space to dismiss it, and the
// test expects no key left over, so keys must match the questions exactly.
struct VelocityCase {
  const char* name;
  int dflags, minvel, maxvel;
  const char* keys;
  int penvel, npens;  // afterwards; the block starts with 20 and 1
  bool changed;
  const char* message;  // shown through error, or "" for none
};

class PenVelocity : public ScreensTest, public ::testing::WithParamInterface<VelocityCase> {};

TEST_P(PenVelocity, StoresOrRefuses) {
  const VelocityCase& c = GetParam();
  load_block();
  dd().set_flags(c.dflags);
  dd().set_minvel(c.minvel);
  dd().set_maxvel(c.maxvel);
  dd().set_penvel(20);
  type(c.keys);
  GetVel();
  EXPECT_EQ(dd().penvel(), c.penvel);
  EXPECT_EQ(dd().npens(), c.npens);
  EXPECT_EQ(flags, c.changed ? FLAG_CHANGED : 0);
  if (*c.message) {
    EXPECT_TRUE(ever_shown(c.message)) << c.message;
  }
  EXPECT_EQ(host.keys_left(), 0u);
}

// The limits are inclusive: 38 and 1000 pens pass, 39 and 1001 do not. In Empty a single backspace
// has to clear the whole default, since a remaining 2 would be in range. BadPensKeepVelocity shows
// that the velocity is stored before the pens are asked for, so 10 stays and the block counts as
// changed. The names become test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PenVelocity,
    ::testing::Values(
        VelocityCase{"NoSetting", 0, 5, 5, "x", 20, 1, false,
                     "Feature not supported on current device."},
        VelocityCase{"InRange", 0, 1, 38, "38\r", 38, 1, true, ""},
        VelocityCase{"AboveRange", 0, 1, 38, "39\r ", 20, 1, false, "Invalid velocity.  Press any key"},
        VelocityCase{"NotANumber", 0, 1, 38, "fast\r ", 20, 1, false, "Invalid velocity"},
        VelocityCase{"Empty", 0, 1, 38, "\b\r ", 20, 1, false, "Invalid velocity"},
        VelocityCase{"Esc", 0, 1, 38, "\x1b", 20, 1, false, ""},
        VelocityCase{"PensOnly", DF_PENS, 5, 5, "4\r", 20, 4, true, ""},
        VelocityCase{"BothAsked", DF_PENS, 1, 38, "10\r1000\r", 10, 1000, true, ""},
        VelocityCase{"BadPensKeepVelocity", DF_PENS, 1, 38, "10\r1001\r ", 10, 1, true,
                     "Invalid number of pens"},
        VelocityCase{"NoPens", DF_PENS, 5, 5, "0\r ", 20, 1, false, "Invalid number of pens"}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter alone accepts the 20 on offer and still marks the block as changed.
TEST_F(ScreensTest, VelocityQuestionShowsRangeAndDefault) {
  load_block();
  dd().set_minvel(1);
  dd().set_maxvel(38);
  dd().set_penvel(20);
  type("\r");
  GetVel();
  EXPECT_EQ(seen(0, 5), "Enter pen velocity (1 to 38): 20");
  EXPECT_EQ(flags, FLAG_CHANGED);
}

// With equal limits the pen question comes first, on the row where the velocity would have been
// asked.
TEST_F(ScreensTest, WithoutVelocityStraightToThePens) {
  load_block();
  dd().set_flags(DF_PENS);
  dd().set_minvel(3);
  dd().set_maxvel(3);
  dd().set_npens(6);
  type("\x1b");
  GetVel();
  EXPECT_EQ(seen(0, 5), "Enter number of pens: 6");
  EXPECT_EQ(flags, 0);
}

struct RotationCase {
  bool before;
  const char* keys;
  bool after, changed, refused;
};

TEST_F(ScreensTest, RotationAnswers) {
  const RotationCase cases[] = {
      {false, "yes\r", true, true, false}, {true, "No\r", false, true, false},
      {true, "\r", true, true, false},     {false, "\r", false, true, false},
      {false, "\b\r ", false, false, true}, {true, "ok\r ", true, false, true},
      {true, "\x1b", true, false, false},
  };
  for (const RotationCase& c : cases) {
    load_block();
    // The cases share one test body, so the flags and recorded screens of the last case must go
    // first; otherwise seen(0, 5) would still show the first question.
    flags = 0;
    host.seen.clear();
    // The bits of 0x1001 stand for unrelated flags, which GetRot must leave as they are while it
    // sets or clears DF_ROTATE.
    dd().set_flags(0x1001 | (c.before ? DF_ROTATE : 0));
    type(c.keys);
    GetRot();
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(seen(0, 5), std::string("Rotate all plots 90 degrees counter-clockwise?: ") + (c.before ? "Yes" : "No"));
    EXPECT_EQ(dd().flags(), 0x1001 | (c.after ? DF_ROTATE : 0));
    EXPECT_EQ(flags, c.changed ? FLAG_CHANGED : 0);
    EXPECT_EQ(ever_shown("Answer Yes or No.  Press any key to continue..."), c.refused);
    EXPECT_EQ(host.keys_left(), 0u);
  }
}

}  // namespace
}  // namespace install
