/*
 * Looks a character up in two constant tables, first the accented letters by position, then the
 * remaining signs by a linear search for an exact match. Neither step asks whether the code page
 * has the character itself, so é would come back as a bare e.
 */
#include "platform/pc/cp437_nearest.h"

namespace platform {

namespace {

// The Latin letters from U+00C0 to U+017F without their accents, one
// character a code point; '\0' where none is near.
constexpr char LATIN_BASE[] =
    "AAAAAAACEEEEIIII"  // U+00C0
    "DNOOOOOxOUUUUYTs"  // U+00D0
    "aaaaaaaceeeeiiii"  // U+00E0
    "dnooooo/ouuuuyty"  // U+00F0
    "AaAaAaCcCcCcCcDd"  // U+0100
    "DdEeEeEeEeEeGgGg"  // U+0110
    "GgGgHhHhIiIiIiIi"  // U+0120
    "IiJjJjKkkLlLlLlL"  // U+0130
    "lLlNnNnNnnNnOoOo"  // U+0140
    "OoOoRrRrRrSsSsSs"  // U+0150
    "SsTtTtTtUuUuUuUu"  // U+0160
    "UuUuWwYyYZzZzZzs"; // U+0170
// Twelve rows of 16 make 192, the terminating null not counted. A letter too few or too many would
// shift every one after it.
static_assert(sizeof LATIN_BASE - 1 == 0x180 - 0xC0, "one letter a code point");

// The code is an int so that 0xF9 stays positive and can't be taken for the -1 of a miss.
struct Near {
  char32_t ch;
  int code;
};

constexpr Near PUNCTUATION[] = {
    {U'\u00A6', '|'},  {U'\u00A8', '"'},  {U'\u00A9', 'c'},  {U'\u00AD', '-'},  {U'\u00AE', 'R'},
    {U'\u00AF', '-'},  {U'\u00B3', '3'},  {U'\u00B4', '\''}, {U'\u00B8', ','},  {U'\u00B9', '1'},
    {U'\u02BC', '\''}, {U'\u02C6', '^'},  {U'\u02DC', '~'},  {U'\u2002', ' '},
    {U'\u2003', ' '},  {U'\u2004', ' '},  {U'\u2005', ' '},  {U'\u2006', ' '},  {U'\u2007', ' '},
    {U'\u2008', ' '},  {U'\u2009', ' '},  {U'\u200A', ' '},  {U'\u2010', '-'},  {U'\u2011', '-'},
    {U'\u2012', '-'},  {U'\u2013', '-'},  {U'\u2014', '-'},  {U'\u2015', '-'},  {U'\u2018', '\''},
    {U'\u2019', '\''}, {U'\u201A', ','},  {U'\u201B', '\''}, {U'\u201C', '"'},  {U'\u201D', '"'},
    {U'\u201E', '"'},  {U'\u201F', '"'},  {U'\u2022', 0xF9}, {U'\u2026', '.'},  {U'\u2030', '%'},
    {U'\u2032', '\''}, {U'\u2033', '"'},  {U'\u2039', '<'},  {U'\u203A', '>'},  {U'\u2044', '/'},
    {U'\u20AC', 'E'},  {U'\u2122', 'T'},  {U'\u2212', '-'},  {U'\u2215', '/'},  {U'\u2217', '*'},
};

}  // namespace

int cp437_nearest(char32_t ch) {
  // The range test must come first, as it guards the index. U+0141 gives index 0x81, the second
  // letter of the U+0140 row, 'L'.
  if (ch >= 0xC0 && ch < 0x180 && LATIN_BASE[ch - 0xC0] != '\0') return LATIN_BASE[ch - 0xC0];
  for (const Near& n : PUNCTUATION)
    if (n.ch == ch) return n.code;
  return -1;
}

}  // namespace platform
