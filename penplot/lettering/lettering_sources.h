// Where each code page 437 character's drawing comes from: the printable
// ASCII codes from the symbol set's own font, accented letters from its
// letters with the accent drawn above, Greek letters and mathematical signs
// from Hershey's Greek and symbol fonts, box drawing and blocks as strokes
// and hatching within the cell, the rest drawn stroke by stroke. The manual's
// table is made from this one.
#pragma once
#include <cstdint>
#include <string>

namespace penplot {

enum class Way : uint8_t {
  BLANK,       // nothing to draw: NUL and the no-break space
  FONT,        // glyph of the face
  ACCENTED,    // letter glyph of the symbol set's font with mark
  SMALL,       // glyph of the symbol set's font, small and raised; mark UNDERLINE adds a line below
  TURNED,      // glyph of the symbol set's font upside down, hanging to the descender
  BOX,         // box drawing: arms
  BLOCK,       // part of the cell filled: block
  SHADE,       // the cell hatched: shade lines to the cell's side
  FIGURE,      // drawn stroke by stroke: figure
};

// The fonts a character may come from besides the symbol set's own.
enum class Face : uint8_t { SET, GREEK, MATHLOW, SYMBOLIC, SCRIPT };

enum class Mark : uint8_t { NONE, ACUTE, GRAVE, CIRCUMFLEX, DIAERESIS, RING, TILDE, CEDILLA, UNDERLINE };

enum class Block : uint8_t { FULL, LOWER, LEFT, RIGHT, UPPER, SQUARE, BAR };

enum class Figure : uint8_t {
  NONE, SMILEY, SMILEY_FILLED, BULLET, BULLET_INVERSE, CIRCLE, CIRCLE_INVERSE, MALE, FEMALE, NOTE, NOTES,
  SUN, POINTER_RIGHT, POINTER_LEFT, POINTER_UP, POINTER_DOWN, ARROW_UP_DOWN, ARROW_UP_DOWN_BASE,
  ARROW_LEFT_RIGHT, DOUBLE_EXCLAMATION, PILCROW, RIGHT_ANGLE, HOUSE, CENT, POUND, YEN, PESETA, REVERSED_NOT,
  NOT, HALF, QUARTER, GUILLEMETS_LEFT, GUILLEMETS_RIGHT, INTEGRAL_TOP, INTEGRAL_BOTTOM, ALMOST_EQUAL,
  BULLET_OPERATOR, AE_SMALL, AE_CAPITAL,
};

// Weights of a box drawing's arms: 0 none, 1 a single line, 2 a double one.
struct Arms {
  uint8_t left = 0, up = 0, right = 0, down = 0;
};

struct CharacterSource {
  Way way = Way::BLANK;
  Face face = Face::SET;
  char glyph = 0;  // the ASCII code of the glyph in its face
  Mark mark = Mark::NONE;
  Arms arms;
  Block block = Block::FULL;
  int shade = 0;  // 1 light to 3 dark
  Figure figure = Figure::NONE;
  const char* words = nullptr;  // what a figure is drawn from, for the manual
};

const CharacterSource& character_source(unsigned char code);

// The font file a face stands for; the symbol set's own has none here.
const char* face_font(Face face);

// The manual's words for where a character comes from.
std::string drawn_from(unsigned char code);

}  // namespace penplot
