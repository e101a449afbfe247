/*
 * Tests the one-line question cq() and the option prompt getopt() by feeding scripted keys and
 * checking the result, the answer buffer work, the beeps and the row on the screen. cq gives 0
 * when Enter accepts the untouched default, 13 when Enter follows any editing, and -1 for Esc, and
 * an accepted answer ends up in work. getopt reads a number the same way and repeats its question
 * until the number is in range or Esc is pressed.
 */
#include "install/question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_fixture.h"
#include "install/console_output.h"

namespace install::testing {
namespace {

using platform::KeyEvent;
using QuestionTest = ConsoleTest;

constexpr KeyEvent ENTER = platform::KEY_EVENT_ENTER;
constexpr KeyEvent ESC = platform::KEY_EVENT_ESC;
constexpr KeyEvent BKSP = platform::KEY_EVENT_BACKSPACE;
constexpr KeyEvent F1 = platform::KEY_EVENT_F1;

std::vector<KeyEvent> text_keys(const char* text) { return platform::keys_of_text(text); }

// Joins typed text with keys that have no character in a string, such as Esc or Ctrl+C. The left
// side is taken by value, so the caller's vector is not altered.
std::vector<KeyEvent> operator+(std::vector<KeyEvent> a, const std::vector<KeyEvent>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The prompt "Size:" puts the field at column 6 of row 2.
constexpr int ROW = 2;
constexpr int FIELD = 6;

TEST_F(QuestionTest, CqFollowsTheUntouchedFieldRules) {
  struct Case {
    const char* name;
    const char* defans;
    int fw;
    std::vector<KeyEvent> keys;
    int result;
    const char* work;
    int beeps;
    const char* row_after;  // the row as left, blanks at the end cut
  };
  // The first key decides the field's fate: Enter keeps the default, anything else erases it.
  // Erasing covers just the field's width: for "a long default" in width 3, "a l" is blanked and
  // "ab" typed, leaving "ab ong default". A refused key rings and leaves the answer as it was, so
  // "abcd" in width 3 gives "abc" and one beep.
  const Case cases[] = {
      {"Enter keeps the default", "1.000", 5, {ENTER}, 0, "1.000", 0, "Size: 1.000"},
      {"Enter keeps a default wider than the field", "12345678", 3, {ENTER}, 0, "12345678", 0,
       "Size: 12345678"},
      {"Backspace first erases, rings, leaves an empty answer", "abc", 5, {BKSP, ENTER}, 13, "", 1,
       "Size:"},
      {"Esc first erases and keeps work", "abc", 5, {ESC}, -1, "previous", 0, "Size:"},
      {"Esc after typing keeps work", "abc", 5, text_keys("xy") + std::vector{ESC}, -1, "previous",
       0, "Size: xy"},
      {"a function key first erases and rings", "abc", 5, {F1, ENTER}, 13, "", 1, "Size:"},
      {"the field refuses a fourth character", "1", 3, text_keys("abcd\r"), 13, "abc", 1,
       "Size: abc"},
      {"Backspace takes the last character back", "1", 5, text_keys("ab\bc\r"), 13, "ac", 0,
       "Size: ac"},
      {"Backspace on an emptied answer rings", "1", 5, text_keys("a\b\b\r"), 13, "", 1, "Size:"},
      {"keys outside 32 to 126 ring", "1", 5,
       text_keys("a") + std::vector<KeyEvent>{{9, 0x0F}, {127, 0}, {0xE0, 0}, {31, 0}, ENTER}, 13,
       "a", 4, "Size: a"},
      {"a field of width 0 takes nothing", "", 0, text_keys("x\r"), 13, "", 1, "Size:"},
      {"a default wider than the field is blanked over the field only", "a long default", 3,
       text_keys("ab\r"), 13, "ab", 0, "Size: ab ong default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host = platform::ScriptedHost(c.keys);
    install_ctrlc(host);
    // A known text in the buffer tells an answer that was never stored from one stored as empty.
    std::strcpy(work, "previous");
    // Starting at column 9 shows that cq moves to the start of the row before printing its prompt.
    locate(ROW, 9);
    EXPECT_EQ(cq("Size:", c.defans, c.fw), c.result);
    EXPECT_STREQ(work, c.work);
    EXPECT_EQ(host.beeps(), c.beeps);
    EXPECT_EQ(trimmed(ROW), c.row_after);
    EXPECT_EQ(host.keys_left(), 0u);
  }
}

// The old digits fill columns 6 to 13. A field of width 5 blanks columns 6 to 10 and shows 42
// there, so 678 survives behind it.
TEST_F(QuestionTest, CqShowsTheDefaultInABlankedFieldWithTheCursorAtItsStart) {
  con_puts("\r\n\r\nSize: 12345678");
  locate(ROW, 30);
  type("\r");
  cq("Size:", "42", 5);
  EXPECT_EQ(trimmed(ROW), "Size: 42   678");
  // The cursor was back at the field's start while the key was awaited.
  EXPECT_EQ(host.screen().cursor_row(), ROW);
  EXPECT_EQ(host.screen().cursor_col(), FIELD);
}

// The 95 characters fill the field exactly, so none is refused. Starting at column 1, 79 fit on
// the first row of 80 and the other 16 wrap to the second.
TEST_F(QuestionTest, CqEchoesEveryPrintableCharacterAsItself) {
  std::string all;
  for (int ch = 32; ch <= 126; ++ch) all.push_back(static_cast<char>(ch));
  type(all);
  type("\r");
  // The empty prompt leaves the field at column 1; the answer runs on into
  // the next row.
  EXPECT_EQ(cq("", "", 95), 13);
  EXPECT_EQ(std::string(work), all);
  EXPECT_EQ(row(0).substr(1) + row(1).substr(0, 16), all);
  EXPECT_EQ(host.beeps(), 0);
}

// The default may be the answer buffer itself, so cq must not clear work before the default has
// been shown and kept.
TEST_F(QuestionTest, CqWithTheDefaultInWorkKeepsIt) {
  std::strcpy(work, "COM1");
  type("\r");
  EXPECT_EQ(cq("Port:", work, 4), 0);
  EXPECT_STREQ(work, "COM1");
}

// One byte of work is kept for the terminating zero. Of WORK_SIZE + 5 characters, WORK_SIZE - 1
// are taken and the remaining 6 ring, although the field would hold 1000.
TEST_F(QuestionTest, CqStopsAFieldWiderThanWorkWhereWorkIsFull) {
  type(std::string(WORK_SIZE + 5, 'x'));
  type("\r");
  EXPECT_EQ(cq("", "", 1000), 13);
  EXPECT_EQ(std::string(work), std::string(WORK_SIZE - 1, 'x'));
  EXPECT_EQ(host.beeps(), 6);
}

// The typed "ab" must not have reached work when the abort comes, so the earlier text is still
// there.
TEST_F(QuestionTest, CtrlCInCqAbortsAndLeavesWork) {
  host.push(text_keys("ab") + std::vector{platform::KEY_EVENT_CTRL_C, ENTER});
  EXPECT_EQ(exit_status_of([] { cq("Size:", "1", 5); }), 1);
  EXPECT_STREQ(work, "previous");
  EXPECT_EQ(trimmed(1), "Installation aborted");
}

// The arguments are the default, the lowest and the highest option. The number is read from the
// start of the answer, past blanks and a plus sign, and what follows it is ignored, so "2ab"
// counts as 2. Text without a number is refused like one out of range: a beep, then the question
// again, where a bare Enter takes the default 1.
TEST_F(QuestionTest, GetoptAsksAgainUntilTheAnswerIsInRange) {
  struct Case {
    const char* keys;
    int result;
    int beeps;
  };
  const Case cases[] = {
      {"\r", 1, 0},
      {"3\r", 3, 0},
      {"4\r", 4, 0},
      {" 2\r", 2, 0},
      {"2ab\r", 2, 0},
      {"+2\r", 2, 0},
      {"\x1b", -1, 0},
      {"0\r\r", 1, 1},
      {"5\r\r", 1, 1},
      {"-1\r\r", 1, 1},
      {"x\r\r", 1, 1},
      {"\b\r\r", 1, 2},  // the emptied field rings once, the empty answer again
      {"   \r3\r", 3, 1},
      {"0\r9\r\x1b", -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    host = platform::ScriptedHost(text_keys(c.keys));
    install_ctrlc(host);
    locate(10, 0);
    EXPECT_EQ(getopt(1, 1, 4), c.result);
    EXPECT_EQ(host.beeps(), c.beeps);
    EXPECT_EQ(host.keys_left(), 0u);
  }
}

// The repeated question overwrites the first on row 5 and offers the default 2 again, not the
// refused 7. The cursor waits one blank after the prompt, where the field starts.
TEST_F(QuestionTest, GetoptShowsItsRangeAndTheDefaultAgainAfterARefusal) {
  type("7\r");
  locate(5, 0);
  // The script ends while the second question waits for its first key.
  EXPECT_THROW(getopt(2, 1, 6), platform::ScriptEnded);
  const std::string prompt = "Enter option number (Esc or 1 to 6):";
  EXPECT_EQ(trimmed(5), prompt + " 2");
  EXPECT_EQ(host.beeps(), 1);
  EXPECT_EQ(host.screen().cursor_col(), static_cast<int>(prompt.size()) + 1);
}

}  // namespace
}  // namespace install::testing
