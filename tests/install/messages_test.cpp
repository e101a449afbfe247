/*
 * Drives error() and fatal() against a scripted console and checks the text left on the screen,
 * the keys taken, the beeps and the exit status. Each table row wraps its call in a function
 * object, so one loop can run calls with different arguments. error() returns to its caller after
 * a key, while fatal() and Ctrl+C end the program, which exit_status_of turns into a status that
 * can be compared.
 */
#include "install/messages.h"

#include <gtest/gtest.h>

#include <functional>

#include "console_fixture.h"
#include "install/console_output.h"

namespace install::testing {
namespace {

using MessagesTest = ConsoleTest;

TEST_F(MessagesTest, ErrorShowsTheMessageAndWaitsForOneKey) {
  struct Case {
    const char* name;
    std::function<int()> show;
    const char* row0;
    const char* row1;
    int beeps;
  };
  const Case cases[] = {
      {"a message without line end gets a full stop",
       [] { return error("\a\r\nInvalid size"); },
       "before", "Invalid size.  Press any key to continue...", 1},
      {"a message ending in a line feed gets none",
       [] { return error("\aFeature not supported on current device.\r\n"); },
       "beforeFeature not supported on current device.", "Press any key to continue...", 1},
      {"arguments are formatted",
       [] { return error("\a\r\nUnable to open %s", "A.CNF"); },
       "before", "Unable to open A.CNF.  Press any key to continue...", 1},
  };
  // Three unlike keys, Esc, F1 and a letter, run against every message, since the key's value must
  // not change the result of 0. The Enter queued behind each shows whether a second key was
  // swallowed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (platform::KeyEvent key : {platform::KEY_EVENT_ESC, platform::KEY_EVENT_F1, platform::key_of_char('y')}) {
      host = platform::ScriptedHost({key, platform::KEY_EVENT_ENTER});
      install_ctrlc(host);
      locate(0, 0);
      // The text already on row 0 shows where a message begins: one that opens with a line break
      // leaves "before" alone there, and one without it continues on the same row.
      con_puts("before");
      EXPECT_EQ(c.show(), 0);
      EXPECT_EQ(trimmed(0), c.row0);
      EXPECT_EQ(trimmed(1), c.row1);
      EXPECT_EQ(trimmed(2), "");
      EXPECT_EQ(host.beeps(), c.beeps);
      EXPECT_EQ(host.keys_left(), 1u);  // exactly one key taken, whichever
    }
  }
}

// The message and its prompt stand on row 1, so the abort text on row 2 shows that a line break
// was put out first.
TEST_F(MessagesTest, CtrlCAtErrorsKeyAborts) {
  host.push(platform::KEY_EVENT_CTRL_C);
  EXPECT_EQ(exit_status_of([] { error("\a\r\nInvalid size"); }), 1);
  EXPECT_EQ(trimmed(2), "Installation aborted");
}

// The first byte of the format picks the form: an empty string ends with status 0, byte 1 aborts
// with status 1 whatever follows, and other text is formatted behind "Fatal error - " with status
// 1.
TEST_F(MessagesTest, FatalEndsTheProgramInThreeForms) {
  struct Case {
    const char* name;
    std::function<void()> end;
    int status;
    int text_row;  // the row of the last text; everything is printed from row 3, column 4
    const char* text;
  };
  const Case cases[] = {
      {"normal end", [] { fatal(""); }, 0, 5, "Normal Termination"},
      {"aborted", [] { fatal("\1"); }, 1, 4, "Installation aborted"},
      {"aborted, whatever follows the first byte", [] { fatal("\1%s", "x"); }, 1, 4,
       "Installation aborted"},
      {"fatal error", [] { fatal("Bad library: %s", "INSTALL.DLB"); }, 1, 4,
       "Fatal error - Bad library: INSTALL.DLB"},
      {"fatal error with a number", [] { fatal("Error reading %s at %d", "X", 12); }, 1, 4,
       "Fatal error - Error reading X at 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host = platform::ScriptedHost();
    locate(3, 0);
    con_puts("xyzw");
    EXPECT_EQ(exit_status_of(c.end), c.status);
    EXPECT_EQ(trimmed(3), "xyzw");
    // Checks row 4 for the normal end, whose text stands on row 5 below a blank row. The other
    // forms print on row 4, so the loop does not run for them.
    for (int r = 4; r < c.text_row; ++r) EXPECT_EQ(trimmed(r), "");
    EXPECT_EQ(trimmed(c.text_row), c.text);
    // The text ends its line: the cursor waits at the start of the next row.
    EXPECT_EQ(host.screen().cursor_row(), c.text_row + 1);
    EXPECT_EQ(host.screen().cursor_col(), 0);
    EXPECT_EQ(host.key_waits(), 0);
  }
}

}  // namespace
}  // namespace install::testing
