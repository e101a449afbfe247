/*
 * Holds one table that tells, for each of the 256 character codes, by which way its drawing is
 * made and from what. Small builders fill in the way and the fields that belong to it and leave
 * the others at their defaults. The table is built at the first lookup and is constant after that.
 * LetteringFont::make draws from the same entries that drawn_from puts into words, so a change to
 * an entry reaches both.
 */
#include "penplot/lettering/lettering_sources.h"

#include <array>

namespace penplot {
namespace {

// The builders for accented, small and turned glyphs start from this entry and then overwrite its
// way.
CharacterSource font(Face face, char glyph) {
  CharacterSource s;
  s.way = Way::FONT;
  s.face = face;
  s.glyph = glyph;
  return s;
}
CharacterSource accented(char letter, Mark mark) {
  CharacterSource s = font(Face::SET, letter);
  s.way = Way::ACCENTED;
  s.mark = mark;
  return s;
}
// drawn_from has words only for UNDERLINE here; another mark would be drawn but not mentioned.
CharacterSource small(char glyph, Mark mark = Mark::NONE) {
  CharacterSource s = font(Face::SET, glyph);
  s.way = Way::SMALL;
  s.mark = mark;
  return s;
}
CharacterSource turned(char glyph) {
  CharacterSource s = font(Face::SET, glyph);
  s.way = Way::TURNED;
  return s;
}
// The arguments stand in the order of the fields of Arms, on which the braces below rely.
CharacterSource box(uint8_t left, uint8_t up, uint8_t right, uint8_t down) {
  CharacterSource s;
  s.way = Way::BOX;
  s.arms = {left, up, right, down};
  return s;
}
CharacterSource block(Block part) {
  CharacterSource s;
  s.way = Way::BLOCK;
  s.block = part;
  return s;
}
CharacterSource shade(int density) {
  CharacterSource s;
  s.way = Way::SHADE;
  s.shade = density;
  return s;
}
// words is kept as a pointer, so it must live as long as the table, as a string literal does.
// drawn_from makes a string of it, so it must not be null.
CharacterSource figure(Figure f, const char* words) {
  CharacterSource s;
  s.way = Way::FIGURE;
  s.figure = f;
  s.words = words;
  return s;
}

using Table = std::array<CharacterSource, 256>;

// Every entry starts as BLANK, and codes 0 and 255 are the two that stay so. An assignment to a
// code already set would silently replace the earlier one.
Table make_table() {
  Table t{};
  // Ends at 126, as 127 has a picture of its own below; each of these codes fits a char, signed or
  // not.
  for (int c = 32; c < 127; ++c) t[c] = font(Face::SET, static_cast<char>(c));
  constexpr Face G = Face::GREEK, M = Face::MATHLOW, S = Face::SYMBOLIC;
  // The PC's pictures of the control codes.
  t[1] = figure(Figure::SMILEY, "strokes: a face");
  t[2] = figure(Figure::SMILEY_FILLED, "strokes: a face, drawn bold");
  // The letter is only a place in the symbolic font: what is drawn is the sign that font keeps
  // there, not an n.
  t[3] = font(S, 'n');
  t[4] = font(S, 'o');
  t[5] = font(S, 'p');
  t[6] = font(S, 'm');
  t[7] = figure(Figure::BULLET, "hatching: a disc");
  t[8] = figure(Figure::BULLET_INVERSE, "hatching: a square around a disc left blank");
  t[9] = figure(Figure::CIRCLE, "strokes: a circle");
  t[10] = figure(Figure::CIRCLE_INVERSE, "hatching: a square around a ring left blank");
  t[11] = figure(Figure::MALE, "strokes: a circle and an arrow");
  t[12] = figure(Figure::FEMALE, "strokes: a circle and a cross");
  t[13] = figure(Figure::NOTE, "strokes: a note");
  t[14] = figure(Figure::NOTES, "strokes: two notes");
  t[15] = figure(Figure::SUN, "strokes: a circle and rays");
  t[16] = figure(Figure::POINTER_RIGHT, "hatching: a triangle");
  t[17] = figure(Figure::POINTER_LEFT, "hatching: a triangle");
  t[18] = figure(Figure::ARROW_UP_DOWN, "strokes: an arrow");
  t[19] = figure(Figure::DOUBLE_EXCLAMATION, "the set's ! twice");
  t[20] = figure(Figure::PILCROW, "strokes: a pilcrow");
  t[21] = font(S, 'i');
  // A block by its way, yet LetteringFont::make leaves it out of those that take the whole cell,
  // so its room is its ink.
  t[22] = block(Block::BAR);
  t[23] = figure(Figure::ARROW_UP_DOWN_BASE, "strokes: an arrow on a base");
  t[24] = font(M, 'j');
  t[25] = font(M, 'l');
  t[26] = font(M, 'i');
  t[27] = font(M, 'k');
  t[28] = figure(Figure::RIGHT_ANGLE, "strokes: a right angle");
  t[29] = figure(Figure::ARROW_LEFT_RIGHT, "strokes: an arrow");
  t[30] = figure(Figure::POINTER_UP, "hatching: a triangle");
  t[31] = figure(Figure::POINTER_DOWN, "hatching: a triangle");
  t[127] = figure(Figure::HOUSE, "strokes: a house");

  using enum Mark;
  // Codes 145 and 146 lie within this range but are joined letters, set as figures after the loop.
  const struct {
    int code;
    char letter;
    Mark mark;
  } accents[] = {
      {128, 'C', CEDILLA},    {129, 'u', DIAERESIS}, {130, 'e', ACUTE},      {131, 'a', CIRCUMFLEX},
      {132, 'a', DIAERESIS},  {133, 'a', GRAVE},     {134, 'a', RING},       {135, 'c', CEDILLA},
      {136, 'e', CIRCUMFLEX}, {137, 'e', DIAERESIS}, {138, 'e', GRAVE},      {139, 'i', DIAERESIS},
      {140, 'i', CIRCUMFLEX}, {141, 'i', GRAVE},     {142, 'A', DIAERESIS},  {143, 'A', RING},
      {144, 'E', ACUTE},      {147, 'o', CIRCUMFLEX}, {148, 'o', DIAERESIS}, {149, 'o', GRAVE},
      {150, 'u', CIRCUMFLEX}, {151, 'u', GRAVE},     {152, 'y', DIAERESIS},  {153, 'O', DIAERESIS},
      {154, 'U', DIAERESIS},  {160, 'a', ACUTE},     {161, 'i', ACUTE},      {162, 'o', ACUTE},
      {163, 'u', ACUTE},      {164, 'n', TILDE},     {165, 'N', TILDE},
  };
  for (const auto& a : accents) t[a.code] = accented(a.letter, a.mark);
  t[145] = figure(Figure::AE_SMALL, "the set's a and e, joined");
  t[146] = figure(Figure::AE_CAPITAL, "the set's A and E, joined");
  t[155] = figure(Figure::CENT, "the set's c and a stroke");
  t[156] = figure(Figure::POUND, "strokes: a pound sign");
  t[157] = figure(Figure::YEN, "the set's Y and two bars");
  t[158] = figure(Figure::PESETA, "the set's P and t, joined");
  t[159] = font(Face::SCRIPT, 'f');
  t[166] = small('a', UNDERLINE);
  t[167] = small('o', UNDERLINE);
  t[168] = turned('?');
  t[169] = figure(Figure::REVERSED_NOT, "strokes: a hook");
  t[170] = figure(Figure::NOT, "strokes: a hook");
  t[171] = figure(Figure::HALF, "the set's 1 and 2, small, and a stroke");
  t[172] = figure(Figure::QUARTER, "the set's 1 and 4, small, and a stroke");
  t[173] = turned('!');
  t[174] = figure(Figure::GUILLEMETS_LEFT, "strokes: two chevrons");
  t[175] = figure(Figure::GUILLEMETS_RIGHT, "strokes: two chevrons");

  t[176] = shade(1);
  t[177] = shade(2);
  t[178] = shade(3);
  // The weights run left, up, right, down. 181 is {2, 1, 0, 1}: a double arm to the left, single
  // ones up and down, none to the right. 218 is {0, 0, 1, 1}, a corner with single arms right and
  // down.
  const struct {
    int code;
    uint8_t left, up, right, down;
  } boxes[] = {
      {179, 0, 1, 0, 1}, {180, 1, 1, 0, 1}, {181, 2, 1, 0, 1}, {182, 1, 2, 0, 2}, {183, 1, 0, 0, 2},
      {184, 2, 0, 0, 1}, {185, 2, 2, 0, 2}, {186, 0, 2, 0, 2}, {187, 2, 0, 0, 2}, {188, 2, 2, 0, 0},
      {189, 1, 2, 0, 0}, {190, 2, 1, 0, 0}, {191, 1, 0, 0, 1}, {192, 0, 1, 1, 0}, {193, 1, 1, 1, 0},
      {194, 1, 0, 1, 1}, {195, 0, 1, 1, 1}, {196, 1, 0, 1, 0}, {197, 1, 1, 1, 1}, {198, 0, 1, 2, 1},
      {199, 0, 2, 1, 2}, {200, 0, 2, 2, 0}, {201, 0, 0, 2, 2}, {202, 2, 2, 2, 0}, {203, 2, 0, 2, 2},
      {204, 0, 2, 2, 2}, {205, 2, 0, 2, 0}, {206, 2, 2, 2, 2}, {207, 2, 1, 2, 0}, {208, 1, 2, 1, 0},
      {209, 2, 0, 2, 1}, {210, 1, 0, 1, 2}, {211, 0, 2, 1, 0}, {212, 0, 1, 2, 0}, {213, 0, 0, 2, 1},
      {214, 0, 0, 1, 2}, {215, 1, 2, 1, 2}, {216, 2, 1, 2, 1}, {217, 1, 1, 0, 0}, {218, 0, 0, 1, 1},
  };
  for (const auto& b : boxes) t[b.code] = box(b.left, b.up, b.right, b.down);
  t[219] = block(Block::FULL);
  t[220] = block(Block::LOWER);
  t[221] = block(Block::LEFT);
  t[222] = block(Block::RIGHT);
  t[223] = block(Block::UPPER);

  // The codes skipped here, 244, 245, 247 and 249, are figures set after the loop.
  const struct {
    int code;
    Face face;
    char glyph;
  } signs[] = {
      {224, G, 'a'}, {225, G, 'b'}, {226, G, 'G'}, {227, G, 'p'},  {228, G, 'S'}, {229, G, 's'},
      {230, G, 'm'}, {231, G, 't'}, {232, G, 'F'}, {233, G, 'Q'},  {234, G, 'W'}, {235, G, 'd'},
      {236, M, '_'}, {237, G, 'f'}, {238, G, 'e'}, {239, M, 'g'},  {240, M, '@'}, {241, M, '!'},
      {242, M, '\''}, {243, M, '&'}, {246, M, 'x'}, {248, M, '`'}, {250, M, '$'}, {251, M, 'b'},
  };
  for (const auto& s : signs) t[s.code] = font(s.face, s.glyph);
  t[244] = figure(Figure::INTEGRAL_TOP, "strokes: the integral's upper half");
  t[245] = figure(Figure::INTEGRAL_BOTTOM, "strokes: the integral's lower half");
  t[247] = figure(Figure::ALMOST_EQUAL, "mathlow's tilde twice");
  t[249] = figure(Figure::BULLET_OPERATOR, "hatching: a small disc");
  t[252] = small('n');
  t[253] = small('2');
  t[254] = block(Block::SQUARE);
  return t;
}

// Built by the first caller, so static data elsewhere cannot ask for it too early; the language
// lets this happen only once, even with several threads.
const Table& table() {
  static const Table t = make_table();
  return t;
}

}  // namespace

// An unsigned char cannot pass 255, so the index needs no check.
const CharacterSource& character_source(unsigned char code) { return table()[code]; }

// The nullptr for SET must not reach a std::string: LetteringFont::face and drawn_from both deal
// with SET before they ask.
const char* face_font(Face face) {
  switch (face) {
    case Face::GREEK: return "greek";
    case Face::MATHLOW: return "mathlow";
    case Face::SYMBOLIC: return "symbolic";
    case Face::SCRIPT: return "scripts";
    case Face::SET: break;
  }
  return nullptr;
}

std::string drawn_from(unsigned char code) {
  const CharacterSource& s = character_source(code);
  // Indexed by the value of Mark, so the order must be that of the enum.
  static const char* const marks[] = {"",        "acute",  "grave", "circumflex", "diaeresis",
                                      "ring",    "tilde",  "cedilla below", "a line below"};
  const std::string glyph(1, s.glyph);
  switch (s.way) {
    case Way::BLANK: return "nothing (blank)";
    case Way::FONT:
      return s.face == Face::SET ? "the set's " + glyph : std::string(face_font(s.face)) + ".jhf " + glyph;
    // Code 130 gives "the set's e, acute above". Code 135 gives "the set's c, cedilla below",
    // since that mark's words already hold its place.
    case Way::ACCENTED: return "the set's " + glyph + ", " + marks[static_cast<int>(s.mark)] + (s.mark == Mark::CEDILLA ? "" : " above");
    case Way::SMALL:
      return "the set's " + glyph + ", small and raised" +
             (s.mark == Mark::UNDERLINE ? std::string(", ") + marks[static_cast<int>(s.mark)] : "");
    case Way::TURNED: return "the set's " + glyph + ", upside down";
    case Way::BOX: return "strokes within the cell";
    case Way::BLOCK: return "hatching within the cell";
    case Way::SHADE: return "hatching across the cell";
    case Way::FIGURE: return s.words;
  }
  // Each enumerator has returned above; only a value outside the enum would come here.
  return "";
}

}  // namespace penplot
