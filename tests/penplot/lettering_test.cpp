#include "penplot/lettering.h"

#include <gtest/gtest.h>

#include "penplot/symbol_sets.h"

namespace penplot {
namespace {

// "H" of the simplex font: stems at 4 and 18 font units of a 22 unit glyph,
// 21 units high. At a height of 0.21 inches a unit is 0.01 inches and the
// glyph sits 0.005 inches left of its 0.21 inch cell.
TEST(Lettering, StandsOnTheBaselineTurnedByTheAngleOneCellACharacter) {
  struct Case {
    const char* text;
    double angle;
    double left, bottom, right, top;
  };
  const Case cases[] = {
      {"H", 0, 1.035, 1.0, 1.175, 1.21},
      {"HH", 0, 1.035, 1.0, 1.385, 1.21},
      {" H", 0, 1.245, 1.0, 1.385, 1.21},
      {"H", 90, 0.79, 1.035, 1.0, 1.175},
      {"HH", 90, 0.79, 1.035, 1.0, 1.385},
      {"H", 180, 0.825, 0.79, 0.965, 1.0},
      {"H", -90, 1.0, 0.825, 1.21, 0.965},
  };
  auto font = StrokeFont::load(DEFAULT_FONT);
  ASSERT_TRUE(font);
  for (const Case& c : cases) {
    Drawing drawing;
    PlotCommand text{PenCommand::TEXT, 1, 1, 0.21, c.angle, c.text};
    EXPECT_EQ(letter_text(*font, text, &drawing), 0);
    const Bounds& b = drawing.bounds();
    EXPECT_NEAR(b.left, c.left, 1e-9) << c.text << " at " << c.angle;
    EXPECT_NEAR(b.bottom, c.bottom, 1e-9) << c.text << " at " << c.angle;
    EXPECT_NEAR(b.right, c.right, 1e-9) << c.text << " at " << c.angle;
    EXPECT_NEAR(b.top, c.top, 1e-9) << c.text << " at " << c.angle;
  }
}

// Characters outside the font are a closed box in their cell, counted; a
// space draws nothing and is no fault.
TEST(Lettering, DrawsACharacterTheFontLacksAsABox) {
  auto font = StrokeFont::load(DEFAULT_FONT);
  ASSERT_TRUE(font);
  for (const char* text : {"\x81", "\x7f", "\x01", "\xdb"}) {
    Drawing drawing;
    EXPECT_EQ(letter_text(*font, {PenCommand::TEXT, 0, 0, 1, 0, text}, &drawing), 1);
    ASSERT_EQ(drawing.polylines(), 1u);
    const std::vector<Point>& p = drawing.points();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_DOUBLE_EQ(p.front().x, p.back().x);
    EXPECT_DOUBLE_EQ(p.front().y, p.back().y);
    const Bounds& b = drawing.bounds();
    EXPECT_DOUBLE_EQ(b.left, MISSING_BOX[0]);
    EXPECT_DOUBLE_EQ(b.bottom, MISSING_BOX[1]);
    EXPECT_DOUBLE_EQ(b.right, MISSING_BOX[2]);
    EXPECT_DOUBLE_EQ(b.top, MISSING_BOX[3]);
  }
  Drawing blank;
  EXPECT_EQ(letter_text(*font, {PenCommand::TEXT, 0, 0, 1, 0, "   "}, &blank), 0);
  EXPECT_EQ(blank.polylines(), 0u);
  Drawing mixed;
  EXPECT_EQ(letter_text(*font, {PenCommand::TEXT, 0, 0, 1, 0, "a\x81" "b\x82"}, &mixed), 2);
  EXPECT_DOUBLE_EQ(mixed.bounds().right, 3 + MISSING_BOX[2]);  // the fourth cell's box
}

TEST(SymbolSets, NamesMatchOnTheirLastPartWithoutCase) {
  struct Case {
    const char* name;
    const char* font;  // nullptr: unknown
  };
  const Case cases[] = {
      {"set1.sym", "futural"},     {"SET1.SYM", "futural"},      {"set2", "futuram"},
      {"C:\\FONTS\\set4.sym", "rowmant"}, {"fonts/Set8.Sym", "gothiceng"}, {"fancy.sym", nullptr},
      {"set1.symx", nullptr},      {"set9.sym", nullptr},        {"", nullptr},
  };
  for (const Case& c : cases) {
    const char* font = font_for_symbol_set(c.name);
    if (c.font == nullptr)
      EXPECT_EQ(font, nullptr) << c.name;
    else
      EXPECT_STREQ(font, c.font) << c.name;
  }
}

// Every font the table names is one that hershey-fonts-data ships, with the
// letters a chart uses.
TEST(SymbolSets, EveryFontOfTheTableLoads) {
  for (std::size_t i = 0; i < SYMBOL_SET_FONT_COUNT; ++i) {
    auto font = StrokeFont::load(SYMBOL_SET_FONTS[i].font);
    ASSERT_TRUE(font) << SYMBOL_SET_FONTS[i].font;
    for (unsigned char c : std::string("AZaz09.-%()"))
      EXPECT_NE(font->glyph(c), nullptr) << SYMBOL_SET_FONTS[i].font << " " << c;
  }
  EXPECT_TRUE(StrokeFont::load(DEFAULT_FONT));
  EXPECT_FALSE(StrokeFont::load("no-such-font"));
}

}  // namespace
}  // namespace penplot
