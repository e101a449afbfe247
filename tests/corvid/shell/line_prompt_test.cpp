/*
 * Feeds scripted keys to the shell's one-line prompts and checks the stored text, the returned
 * code, the beeps, the echo and the cursor. Keys are queued on a Headless before the call, because
 * the run consumes them; screen and beep count are read afterwards from the same object. Where the
 * answer matters, ask or a local buffer carries it out of the run.
 */
#include <gtest/gtest.h>

#include "corvid/shell/console.h"
#include "corvid/shell/line_prompt.h"
#include "tests/support/headless_driver.h"

namespace {

using corvid_test::Headless;
using platform::KeyEvent;

struct Answer {
  std::string stored;
  int16_t result = -1;
};

// If the run ends before prompt_line returns, both assignments are skipped: the result stays -1
// and the text empty, and dest is not read uninitialised. Its 256 bytes cover the largest size
// passed in, 200.
Answer ask(Headless& h, int size, const char* prompt = "Name: ") {
  Answer a;
  char dest[256];
  h.run([&] {
    a.result = corvid::prompt_line(20, 0, corvid::ATTR_BRIGHT, prompt, dest, size);
    a.stored = dest;
  });
  return a;
}

// The result is the code of the first stored character, so "  5" gives 32 for its blank. An empty
// answer gives 13, the Enter that ended it.
TEST(PromptLine, StoresWhatWasTypedAndReturnsTheFirstCode) {
  struct Case {
    const char* what;
    std::vector<KeyEvent> keys;
    const char* stored;
    int result;
  };
  using namespace platform;
  std::vector<KeyEvent> blanks5 = keys_of_text("  5\r");
  std::vector<KeyEvent> backspace = keys_of_text("abx");
  backspace.push_back(KEY_EVENT_BACKSPACE);
  // Code 127 must erase just as the plain Backspace does: "abx" loses the x, then the b, and the c
  // makes "ac".
  backspace.push_back(KeyEvent{127, 0x0E});
  backspace.push_back(key_of_char('c'));
  backspace.push_back(KEY_EVENT_ENTER);
  std::vector<KeyEvent> ctrl_z = {KEY_EVENT_CTRL_Z, KEY_EVENT_ENTER};
  const Case cases[] = {
      {"Enter alone", {KEY_EVENT_ENTER}, "", 13},
      {"leading blanks kept", blanks5, "  5", 32},
      {"case kept", keys_of_text("MiXed\r"), "MiXed", 'M'},
      {"Backspace removes the last", backspace, "ac", 'a'},
      {"Ctrl-Z stored as 26", ctrl_z, "\x1A", 26},
      {"extended keys are not typed", {KEY_EVENT_F1, key_of_char('x'), KEY_EVENT_ENTER}, "x", 'x'},
  };
  for (const Case& c : cases) {
    Headless h;
    h.host().push(c.keys);
    Answer a = ask(h, 15);
    EXPECT_EQ(a.stored, c.stored) << c.what;
    EXPECT_EQ(a.result, c.result) << c.what;
  }
}

TEST(PromptLine, LimitsTheAnswerAndBeepsPastIt) {
  for (int size : {15, 2, 81, 200}) {
    Headless h;
    // The size includes the terminating null, and no answer exceeds 80 characters: 15 allows 14, 2
    // allows 1, while 81 and 200 both allow 80. Three keys too many are typed, hence three beeps.
    int limit = (size < 81 ? size : 81) - 1;
    h.keys(std::string(limit + 3, 'k') + "\r");
    Answer a = ask(h, size);
    EXPECT_EQ(a.stored, std::string(limit, 'k')) << size;
    EXPECT_EQ(h.host().beeps(), 3) << size;
  }
}

TEST(PromptLine, EchoesAfterThePromptAndPutsTheCursorBack) {
  Headless h;
  corvid::con_set_cursor(24, 80);
  h.keys("ab");
  h.key(platform::KEY_EVENT_CTRL_Z);
  h.keys("\r");
  ask(h, 15, "Enter value: ");
  EXPECT_EQ(h.trimmed_row(20), "Enter value: ab^Z");
  EXPECT_EQ(h.attr_at(20, 0), corvid::ATTR_BRIGHT);
  EXPECT_EQ(h.screen().cursor_row(), 24);
  EXPECT_EQ(h.screen().cursor_col(), 80);
}

TEST(PromptLine, CursorWaitsJustAfterThePrompt) {
  Headless h;
  int row = -1, col = -1;
  // The script ends while the line is being typed: the cursor is where the
  // next character will be echoed.
  h.keys("xy");
  ask(h, 15, "Q? ");
  row = h.screen().cursor_row();
  col = h.screen().cursor_col();
  EXPECT_EQ(row, 20);
  EXPECT_EQ(col, 5);
}

// ^Z takes two cells for one stored character. Were a single cell erased, the ^ would stay in
// column 3 and the z would land in column 4.
TEST(PromptLine, BackspaceOverAControlCharacterErasesBothCells) {
  Headless h;
  h.key(platform::KEY_EVENT_CTRL_Z);
  h.key(platform::KEY_EVENT_BACKSPACE);
  h.keys("z\r");
  Answer a = ask(h, 15, "P: ");
  EXPECT_EQ(a.stored, "z");
  EXPECT_EQ(h.trimmed_row(20), "P: z");
}

TEST(PromptLine, CtrlCEndsTheProgram) {
  Headless h;
  h.keys("ab");
  h.key(platform::KEY_EVENT_CTRL_C);
  char dest[16];
  EXPECT_EQ(h.run([&] { corvid::prompt_line(20, 0, corvid::ATTR_BRIGHT, "P: ", dest, 15); }),
            Headless::Ended::ProgramExit);
  EXPECT_NE(h.exit_status(), 0);
}

// A refused key beeps, is not stored and does not count as the first character, so a leading quote
// before q still returns 'q'. The flag admits Ctrl-Z in first place alone; after an x it is
// refused again.
TEST(PromptStoredText, RefusesWhatTheSaveFileCannotHold) {
  using namespace platform;
  const struct {
    const char* what;
    std::vector<KeyEvent> keys;
    bool ctrl_z_first;
    const char* stored;
    int result;
    int beeps;
  } cases[] = {
      {"quote refused", keys_of_text("a\"b\r"), false, "ab", 'a', 1},
      {"Ctrl-Z refused", {KEY_EVENT_CTRL_Z, key_of_char('t'), KEY_EVENT_CTRL_Z, KEY_EVENT_ENTER},
       false, "t", 't', 2},
      {"leading Ctrl-Z kept as an end mark", {KEY_EVENT_CTRL_Z, KEY_EVENT_ENTER}, true, "\x1A", 26, 0},
      {"later Ctrl-Z refused", {key_of_char('x'), KEY_EVENT_CTRL_Z, KEY_EVENT_ENTER}, true, "x", 'x', 1},
      {"quote refused with an end mark", keys_of_text("\"q\r"), true, "q", 'q', 1},
      {"other control characters pass", {KeyEvent{1, 0x1E}, KEY_EVENT_ENTER}, false, "\x01", 1, 0},
  };
  for (const auto& c : cases) {
    Headless h;
    h.host().push(c.keys);
    char dest[16];
    int16_t result = 0;
    h.run([&] {
      result = corvid::prompt_stored_text(20, 0, corvid::ATTR_BRIGHT, "T: ", dest, 15, c.ctrl_z_first);
    });
    EXPECT_STREQ(dest, c.stored) << c.what;
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(h.host().beeps(), c.beeps) << c.what;
  }
}

}  // namespace
