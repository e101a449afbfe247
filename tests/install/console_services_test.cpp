#include "install/console_services.h"

#include <gtest/gtest.h>

#include "console_fixture.h"
#include "install/real_mode.h"
#include "module_fixture.h"

namespace install::testing {
namespace {

class ConsoleServicesTest : public ConsoleTest {
 protected:
  void SetUp() override { load_image(read_module_file(fixture_module("console"))); }
  RoutineResult run(int subdrv) { return run_routine(driver, drvlen, routine_of(subdrv)); }
};

// A question asked by 09h, answered by a line (0Ah) and a key with echo (01h).
TEST_F(ConsoleServicesTest, QuestionAnsweredByScriptedKeys) {
  struct Case {
    const char* keys;
    int npens;
    int flags;
    const char* row1;
    int beeps;
  };
  const Case cases[] = {
      {"12\ry", 12, 0x0081, "Rotate? y", 0},
      {"7\rN", 7, 0x0001, "Rotate? N", 0},
      {"\rY", 0, 0x0081, "Rotate? Y", 0},
      // The buffer holds 4 bytes with the Enter: the fourth digit is refused.
      {"1234\ry", 123, 0x0081, "Rotate? y", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    host = platform::ScriptedHost();
    install_ctrlc(host);
    load_image(read_module_file(fixture_module("console")));
    type(c.keys);
    RoutineResult result = run(0);
    EXPECT_EQ(result.end, RoutineEnd::RETURNED);
    EXPECT_EQ(result.ax, 0);
    EXPECT_EQ(dd().npens(), c.npens);
    EXPECT_EQ(dd().flags(), c.flags);
    EXPECT_EQ(row(0).substr(0, 16), "Number of pens: ");
    EXPECT_EQ(trimmed(1), c.row1);
    EXPECT_EQ(host.beeps(), c.beeps);
    EXPECT_EQ(host.keys_left(), 0u);
  }
}

TEST_F(ConsoleServicesTest, QuestionShowsWhatWasTyped) {
  type("42\ry");
  ASSERT_EQ(run(0).end, RoutineEnd::RETURNED);
  EXPECT_EQ(trimmed(0), "Number of pens: 42");
  EXPECT_EQ(trimmed(1), "Rotate? y");
  EXPECT_EQ(host.screen().cursor_row(), 1);
  EXPECT_EQ(host.screen().cursor_col(), 9);
}

// Ctrl-C at the line input and at the key with echo is the keyboard
// interrupt: the program's handler ends the installation.
TEST_F(ConsoleServicesTest, CtrlCDuringTheAnswerAbortsTheInstallation) {
  for (const char* keys : {"1\x03", "5\r\x03"}) {
    SCOPED_TRACE(keys);
    host = platform::ScriptedHost();
    install_ctrlc(host);
    load_image(read_module_file(fixture_module("console")));
    std::vector<uint8_t> before(driver, driver + drvlen);
    type(keys);
    int status = exit_status_of([&] { run(0); });
    EXPECT_EQ(status, 1);
    bool aborted = false;
    for (int r = 0; r < platform::SCREEN_ROWS; ++r) aborted |= trimmed(r) == "Installation aborted";
    EXPECT_TRUE(aborted);
    EXPECT_EQ(std::vector<uint8_t>(driver, driver + drvlen), before);
  }
}

// Whatever else the host throws (here: a script that ran out) comes through
// too, and the emulator it passed is left behind cleanly.
TEST_F(ConsoleServicesTest, OtherExceptionsPassThroughTheEmulator) {
  type("3");
  EXPECT_THROW(run(0), platform::ScriptEnded);
  type("3\rn");
  EXPECT_EQ(run(0).end, RoutineEnd::RETURNED);
  EXPECT_EQ(dd().npens(), 3);
}

TEST_F(ConsoleServicesTest, BiosCursorTeletypeAndKeys) {
  host.push(platform::KEY_EVENT_F1);
  ASSERT_EQ(run(1).end, RoutineEnd::RETURNED);
  EXPECT_EQ(host.screen().at(5, 10).ch, 'X');
  EXPECT_EQ(dd().penvel(), 0x050B);  // row 5, column 11 after the X
  EXPECT_EQ(dd().nbit(), 0x0607);
  EXPECT_EQ(get_word(driver + DD_MINVEL), 0x3B00);  // shown by 01h, not taken...
  EXPECT_EQ(get_word(driver + DD_MAXVEL), 0x3B00);  // ...so 00h gives the same key
  EXPECT_EQ(host.keys_left(), 0u);
}

// The break key at the BIOS key wait ends the installation as at DOS's.
TEST_F(ConsoleServicesTest, BiosKeyWaitBreaks) {
  for (platform::KeyEvent key : {platform::KEY_EVENT_CTRL_C, platform::KeyEvent{0, 0}}) {
    host = platform::ScriptedHost();
    install_ctrlc(host);
    load_image(read_module_file(fixture_module("console")));
    host.push(key);
    EXPECT_EQ(exit_status_of([&] { run(1); }), 1);
    EXPECT_EQ(host.keys_left(), 0u);
  }
}

// Nothing waiting: 01h leaves minvel alone and 00h waits for a key; the
// script running out shows the wait.
TEST_F(ConsoleServicesTest, BiosKeyboardWithoutAKeyWaiting) {
  EXPECT_THROW(run(1), platform::ScriptEnded);
  EXPECT_EQ(host.key_waits(), 1);
}

TEST_F(ConsoleServicesTest, DosKeyFunctions) {
  host.push(platform::key_of_char('a'));
  host.push(platform::key_of_char('b'));
  host.push(platform::key_of_char('c'));
  host.push(platform::KEY_EVENT_UP);
  ASSERT_EQ(run(2).end, RoutineEnd::RETURNED);
  EXPECT_EQ(dd().npens(), 'a');
  EXPECT_EQ(dd().nbit(), 'b');
  EXPECT_EQ(dd().nilace(), 'c');
  EXPECT_EQ(dd().minvel(), 0);  // an extended key: 0, then its scan code
  EXPECT_EQ(dd().maxvel(), platform::SCAN_UP);
  EXPECT_EQ(trimmed(0), "");  // none of them echoes

  // Ctrl-C breaks at each of them: 06h, 07h, 08h in turn.
  for (const char* before : {"", "a", "ab"}) {
    SCOPED_TRACE(before);
    host = platform::ScriptedHost();
    install_ctrlc(host);
    load_image(read_module_file(fixture_module("console")));
    type(before);
    host.push(platform::KEY_EVENT_CTRL_C);
    host.push(platform::key_of_char('z'));
    EXPECT_EQ(exit_status_of([&] { run(2); }), 1);
    EXPECT_EQ(host.keys_left(), 1u);
  }
}

TEST_F(ConsoleServicesTest, DosPollWithoutAKey) {
  ASSERT_EQ(run(3).end, RoutineEnd::RETURNED);
  EXPECT_EQ(dd().nilace(), 1);
  load_image(read_module_file(fixture_module("console")));
  type("x");
  ASSERT_EQ(run(3).end, RoutineEnd::RETURNED);
  EXPECT_EQ(dd().nilace(), 0);
}

}  // namespace
}  // namespace install::testing
