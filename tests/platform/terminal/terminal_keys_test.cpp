/*
 * Checks how the bytes a terminal sends become PC keys, each a character with a scan code, or a
 * refusal. The table sends complete bursts through decode_terminal_bytes. The tests after it drive
 * a KeyDecoder step by step: feed appends the inputs that are settled, pending tells whether bytes
 * are held back, and flush settles those as they stand. The last test looks up keys by character
 * with key_for_char. Lists are compared as the text describe() makes of them, so a failure shows
 * the codes.
 */
#include "platform/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::KeyEvent;
using platform::TerminalInput;

// A character of 0 marks a key known by its scan code alone, such as an arrow. A scan code of 0
// marks a character that no single key types, such as 0x82.
TerminalInput key(uint8_t ch, uint8_t scan) { return TerminalInput{KeyEvent{ch, scan}, false}; }
// Stands for input with no PC key to give. It still takes a place in the list, so the tests can
// count refusals.
const TerminalInput kRefused{KeyEvent{0, 0}, true};
const TerminalInput kEsc = key(27, 0x01);

// An empty list gives an empty string, which is what the unknown SS3 case expects.
std::string describe(const std::vector<TerminalInput>& inputs) {
  std::string text;
  // The longest entry, "{255,0xFF} ", is 11 characters and a terminator, well inside the 32.
  char buf[32];
  for (const TerminalInput& in : inputs) {
    if (in.refused)
      text += "refused ";
    else {
      std::snprintf(buf, sizeof buf, "{%d,0x%02X} ", in.key.ch, in.key.scan);
      text += buf;
    }
  }
  return text;
}

struct Case {
  const char* name;
  // A std::string and not a plain pointer, since the Ctrl-@ case holds a zero byte and passes its
  // length of 2.
  std::string bytes;
  std::vector<TerminalInput> expected;
};

// One burst of bytes each, with nothing following.
const std::vector<Case> kCases = {
    // Cursor keys in both the normal and the application cursor mode.
    {"arrows", "\x1b[A\x1b[B\x1b[D\x1b[C",
     {key(0, 0x48), key(0, 0x50), key(0, 0x4B), key(0, 0x4D)}},
    {"arrows in application mode", "\x1bOA\x1bOB\x1bOD\x1bOC",
     {key(0, 0x48), key(0, 0x50), key(0, 0x4B), key(0, 0x4D)}},
    {"modified arrows are plain arrows", "\x1b[1;2A\x1b[1;5C", {key(0, 0x48), key(0, 0x4D)}},
    {"Enter and keypad Enter", "\r\x1bOM", {key(13, 0x1C), key(13, 0x1C)}},
    {"F1 to F4, xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS",
     {key(0, 0x3B), key(0, 0x3C), key(0, 0x3D), key(0, 0x3E)}},
    {"F1 to F10, vt220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {key(0, 0x3B), key(0, 0x3C), key(0, 0x3D), key(0, 0x3E), key(0, 0x3F), key(0, 0x40),
      key(0, 0x41), key(0, 0x42), key(0, 0x43), key(0, 0x44)}},
    {"F1 to F5, Linux console", "\x1b[[A\x1b[[E", {key(0, 0x3B), key(0, 0x3F)}},
    {"modified F3 and F11, F12", "\x1b[1;2R\x1b[23~\x1b[24~", {key(0, 0x3D), key(0, 0x85), key(0, 0x86)}},
    {"Home End PgUp PgDn Ins Del", "\x1b[H\x1b[F\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
     {key(0, 0x47), key(0, 0x4F), key(0, 0x49), key(0, 0x51), key(0, 0x52), key(0, 0x53)}},
    {"Home and End in their other forms", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1bOH\x1bOF",
     {key(0, 0x47), key(0, 0x4F), key(0, 0x47), key(0, 0x4F), key(0, 0x47), key(0, 0x4F)}},
    {"Shift-Tab and Tab", "\x1b[Z\t", {key(0, 0x0F), key(9, 0x0F)}},
    // Control characters pass through as the PC's Ctrl combinations.
    {"Ctrl-C, Ctrl-Z, Ctrl-A", "\x03\x1a\x01", {key(3, 0x2E), key(26, 0x2C), key(1, 0x1E)}},
    {"Ctrl-\\ Ctrl-] Ctrl-^ Ctrl-_ (read as arrows later)", "\x1c\x1d\x1e\x1f",
     {key(28, 0x2B), key(29, 0x1B), key(30, 0x07), key(31, 0x0C)}},
    {"Ctrl-J and Ctrl-@", std::string("\n\0", 2), {key(10, 0x24), key(0, 0x03)}},
    {"Backspace as 127 and as 8", "\x7f\x08", {key(8, 0x0E), key(8, 0x0E)}},
    // Esc on its own, and Esc followed by what is not a sequence.
    {"lone Esc", "\x1b", {kEsc}},
    {"Esc Esc", "\x1b\x1b", {kEsc, kEsc}},
    {"Esc then a letter (Alt+x)", "\x1bx", {kEsc, key('x', 0x2D)}},
    {"Esc then Esc-sequence", "\x1b\x1b[A", {kEsc, key(0, 0x48)}},
    {"cut-off sequence is taken as typed", "\x1b[", {kEsc, key('[', 0x1A)}},
    {"cut-off SS3 is taken as typed", "\x1bO", {kEsc, key('O', 0x18)}},
    {"control byte inside a sequence ends it", "\x1b[1\x03", {kEsc, key('[', 0x1A), key('1', 0x02), key(3, 0x2E)}},
    // Sequences that are no key are dropped whole.
    {"unknown and private sequences", "\x1b[99~\x1b[?1;2c\x1b[I\x1b[12;40R\x1b[200~a",
     {key('a', 0x1E)}},
    {"unknown SS3", "\x1bOx", {}},
    // Printable ASCII with the scan codes of its keys.
    {"letters, digits, shifted signs, space", "aZ0!? ~",
     {key('a', 0x1E), key('Z', 0x2C), key('0', 0x0B), key('!', 0x02), key('?', 0x35), key(' ', 0x39),
      key('~', 0x29)}},
    // UTF-8 back to code page 437.
    {"accented letters and box drawing", "\xc3\xa9\xc3\x87\xe2\x95\x94\xe2\x96\x91",
     {key(0x82, 0), key(0x80, 0), key(0xC9, 0), key(0xB0, 0)}},
    {"Greek and maths glyphs", "\xcf\x80\xe2\x88\x9e\xc2\xb1", {key(0xE3, 0), key(0xEC, 0), key(0xF1, 0)}},
    {"no code in 437: euro, CJK, emoji", "\xe2\x82\xac\xe4\xb8\xad\xf0\x9f\x98\x80",
     {kRefused, kRefused, kRefused}},
    {"glyphs of control codes are refused", "\xe2\x86\x92\xe2\x86\x90\xe2\x8c\x82\xe2\x98\xba",
     {kRefused, kRefused, kRefused, kRefused}},
    {"malformed UTF-8", "\x80\xc0\xaf\xed\xa0\x80\xf5" "a",
     {kRefused, kRefused, kRefused, kRefused, kRefused, kRefused, kRefused, key('a', 0x1E)}},
    {"cut-off UTF-8 then a letter", "\xe2\x95" "b", {kRefused, key('b', 0x30)}},
    {"cut-off UTF-8 at the end", "\xe2\x95", {kRefused}},
};

TEST(KeyDecoder, DecodesByteSequences) {
  for (const Case& c : kCases) {
    // Nothing follows the burst, so an unfinished tail is settled too and not held: a lone ESC
    // becomes the Esc key. Refusals go by what was malformed: the seven stray bytes before the "a"
    // give seven, while the cut-off pair E2 95 gives one.
    EXPECT_EQ(describe(platform::decode_terminal_bytes(c.bytes)), describe(c.expected)) << c.name;
  }
}

// Bytes arrive in pieces; a sequence or character split across reads must
// still come out whole, and nothing may come out before it is complete.
TEST(KeyDecoder, HoldsBackIncompleteInputAcrossReads) {
  // Each piece is one feed(). All but the last must leave something held, and the last must
  // complete it.
  struct Split {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<TerminalInput> expected;
  };
  // In the last row the q can come out at once, yet the decoder is still pending because of the
  // ESC behind it.
  const std::vector<Split> splits = {
      {"ESC | [A", {"\x1b", "[A"}, {key(0, 0x48)}},
      {"ESC [ | 1 | ~", {"\x1b[", "1", "~"}, {key(0, 0x47)}},
      {"ESC O | P", {"\x1bO", "P"}, {key(0, 0x3B)}},
      {"UTF-8 in three pieces", {"\xe2", "\x95", "\x90"}, {key(0xCD, 0)}},
      {"key then ESC held", {"q\x1b", "[B"}, {key('q', 0x10), key(0, 0x50)}},
  };
  for (const Split& s : splits) {
    platform::KeyDecoder decoder;
    std::vector<TerminalInput> out;
    // Stops before the last piece. Adding to i, instead of taking 1 from the unsigned size, keeps
    // the test from wrapping round on an empty list.
    for (size_t i = 0; i + 1 < s.pieces.size(); ++i) {
      decoder.feed(s.pieces[i], out);
      EXPECT_TRUE(decoder.pending()) << s.name << " after piece " << i;
    }
    decoder.feed(s.pieces.back(), out);
    // No flush is called here, so the bytes themselves must have ended the sequence.
    EXPECT_FALSE(decoder.pending()) << s.name;
    EXPECT_EQ(describe(out), describe(s.expected)) << s.name;
  }
}

// The host flushes when nothing follows in time: only then is a held ESC
// the Esc key.
TEST(KeyDecoder, LoneEscWaitsForTheFlush) {
  platform::KeyDecoder decoder;
  std::vector<TerminalInput> out;
  // The held ESC does not delay the key before it: "a" comes out now, and ESC has to wait because
  // an arrow sequence would begin the same way.
  decoder.feed("a\x1b", out);
  EXPECT_EQ(describe(out), describe({key('a', 0x1E)}));
  ASSERT_TRUE(decoder.pending());
  decoder.flush(out);
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(describe(out), describe({key('a', 0x1E), kEsc}));
  // The decoder starts clean afterwards.
  decoder.feed("\x1b[C", out);
  // feed() appends to out, which still holds the two earlier keys, so only the last entry is
  // looked at.
  EXPECT_EQ(out.back(), key(0, 0x4D));
}

// A runaway "sequence" (a paste of garbage after ESC) is not waited for
// forever.
TEST(KeyDecoder, GivesUpOnOverlongSequences) {
  platform::KeyDecoder decoder;
  std::vector<TerminalInput> out;
  // Digits are parameters and never end a sequence, so after ESC [ and 40 of them no final byte
  // has come. The decoder must then give up without a flush, with the Esc key first and nothing
  // left pending.
  decoder.feed("\x1b[" + std::string(40, '1'), out);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front(), kEsc);
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyForChar, GivesThePcKeyOfEachCharacter) {
  struct Row {
    uint8_t ch;
    KeyEvent expected;
  };
  // Shift shows in the character and not in the scan code, which names the key: 'P' keeps its
  // capital with 0x19. 0xE1 lies beyond ASCII and has no key, so its scan code is 0.
  const Row rows[] = {
      {'q', {'q', 0x10}}, {'P', {'P', 0x19}}, {'m', {'m', 0x32}}, {'/', {'/', 0x35}},
      {'=', {'=', 0x0D}}, {'"', {'"', 0x28}}, {'|', {'|', 0x2B}}, {13, {13, 0x1C}},
      {27, {27, 0x01}},   {8, {8, 0x0E}},     {0xE1, {0xE1, 0}},
  };
  // The cast makes a failure print the code as a number; a uint8_t would be streamed as a raw
  // character.
  for (const Row& r : rows) EXPECT_EQ(platform::key_for_char(r.ch), r.expected) << int(r.ch);
}

}  // namespace
