// Proportional lettering, and the texts a lettered drawing keeps for the
// pictures' text layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "penplot/lettering/lettering.h"
#include "penplot/lettering/symbol_sets.h"

namespace penplot {
namespace {

// Each character's ink along the baseline, by counting its strokes, as the
// lettering draws them.
std::vector<Bounds> boxes_of(LetteringFont& font, const std::string& text, double height, LetterSpacing spacing,
                             Drawing* drawing) {
  EXPECT_EQ(letter_text(font, {PenCommand::TEXT, 0, 0, height, 0, text}, drawing, spacing), 0) << text;
  std::vector<Bounds> boxes;
  std::size_t line = 0;
  for (unsigned char code : text) {
    Bounds b;
    for (std::size_t n = font.shape(code)->strokes.size(); n > 0; --n, ++line)
      for (std::size_t k = drawing->start(line); k < drawing->start(line + 1); ++k) b.add(drawing->points()[k]);
    boxes.push_back(b);
  }
  return boxes;
}

// In every font that does not join its letters, two neighbours stand the
// gap apart, words a space's own width, and the text in the middle of its
// cells: narrower than the spread-out default, never outside its cells.
TEST(ProportionalLettering, LettersStandTheGapApartCentredInTheirCells) {
  const std::string text = "rain in Wales";
  const double height = 0.2;
  int fonts = 0;
  for (std::size_t f = 0; f < SYMBOL_SET_FONT_COUNT; ++f) {
    auto font = LetteringFont::load(SYMBOL_SET_FONTS[f].font);
    ASSERT_TRUE(font);
    if (font->joins_letters()) continue;
    ++fonts;
    Drawing drawing, cells;
    std::vector<Bounds> b = boxes_of(*font, text, height, LetterSpacing::PROPORTIONAL, &drawing);
    boxes_of(*font, text, height, LetterSpacing::CELLS, &cells);
    const char* name = SYMBOL_SET_FONTS[f].font;
    for (std::size_t k = 0; k + 1 < text.size(); ++k) {
      if (text[k] == ' ') continue;
      if (text[k + 1] != ' ') {
        EXPECT_NEAR(b[k + 1].left - b[k].right, PROPORTIONAL_GAP * height, 1e-9) << name << " " << k;
      } else {
        const GlyphShape* space = font->shape(' ');
        EXPECT_NEAR(b[k + 2].left - b[k].right, (space->right - space->left) * height / FONT_CAP_HEIGHT, 1e-9)
            << name << " " << k;
      }
    }
    const double room = static_cast<double>(text.size()) * height;
    EXPECT_NEAR(drawing.bounds().left, room - drawing.bounds().right, 1e-9) << name;
    EXPECT_GT(drawing.bounds().left, 0) << name;
    EXPECT_LT(drawing.bounds().width(), cells.bounds().width() * 0.9) << name;
  }
  EXPECT_GE(fonts, 4);
}

// Letters wider than their cells are narrowed, gaps and all, to the
// text's cells; box drawing keeps its cells and a script its own spacing,
// whichever the spacing asked for.
TEST(ProportionalLettering, KeepsTheCellsOfWideTextsBoxDrawingAndScripts) {
  auto roman = LetteringFont::load("rowmant");
  ASSERT_TRUE(roman);
  Drawing wide;
  std::vector<Bounds> b = boxes_of(*roman, "WMWM", 1, LetterSpacing::PROPORTIONAL, &wide);
  EXPECT_NEAR(wide.bounds().left, 0, 1e-9);
  EXPECT_NEAR(wide.bounds().right, 4, 1e-9);
  for (std::size_t k = 0; k + 2 < b.size(); ++k)
    EXPECT_NEAR(b[k + 2].left - b[k + 1].right, b[k + 1].left - b[k].right, 1e-9) << k;

  struct Case {
    const char* font;
    const char* text;
  };
  const Case cases[] = {
      {"rowmant", "\xb3" "ab\xb3"}, {"rowmant", "\xcd\xce\xcd"}, {"rowmant", "i\xdb" "W"},
      {"scripts", "rain"},          {"cursive", "Sum \xc4 1"},
  };
  for (const Case& c : cases) {
    auto font = LetteringFont::load(c.font);
    ASSERT_TRUE(font) << c.font;
    Drawing proportional, cells;
    std::vector<Bounds> p = boxes_of(*font, c.text, 1, LetterSpacing::PROPORTIONAL, &proportional);
    std::vector<Bounds> q = boxes_of(*font, c.text, 1, LetterSpacing::CELLS, &cells);
    for (std::size_t k = 0; k < p.size(); ++k) {
      if (!font->shape(static_cast<unsigned char>(c.text[k]))->fills_cell && !font->joins_letters()) continue;
      EXPECT_NEAR(p[k].left, q[k].left, 1e-9) << c.text << " " << k;
      EXPECT_NEAR(p[k].right, q[k].right, 1e-9) << c.text << " " << k;
    }
  }
}

// A lettered text is kept where it stands, as wide as its cells, whatever
// its spacing; a blank one is not.
TEST(LetteredTexts, AreKeptWhereTheyStandUnlessBlank) {
  auto font = LetteringFont::load(DEFAULT_FONT);
  ASSERT_TRUE(font);
  Drawing drawing;
  letter_text(*font, {PenCommand::TEXT, 1.5, 2, 0.25, 90, "Rain \x82t\xe9"}, &drawing);
  letter_text(*font, {PenCommand::TEXT, 0, 0, 0.1, 0, "   "}, &drawing, LetterSpacing::PROPORTIONAL);
  letter_text(*font, {PenCommand::TEXT, 0, 0, 0.1, 0, ""}, &drawing);
  letter_text(*font, {PenCommand::TEXT, 3, 1, 0.1, 0, " (mm)"}, &drawing, LetterSpacing::PROPORTIONAL);
  ASSERT_EQ(drawing.texts().size(), 2u);
  const DrawnText& a = drawing.texts()[0];
  EXPECT_EQ(a.text, "Rain \x82t\xe9");
  EXPECT_DOUBLE_EQ(a.origin.x, 1.5);
  EXPECT_DOUBLE_EQ(a.origin.y, 2);
  EXPECT_DOUBLE_EQ(a.height, 0.25);
  EXPECT_DOUBLE_EQ(a.angle, 90);
  EXPECT_DOUBLE_EQ(a.width, 8 * 0.25);
  EXPECT_EQ(drawing.texts()[1].text, " (mm)");
  EXPECT_DOUBLE_EQ(drawing.texts()[1].width, 0.5);
}

}  // namespace
}  // namespace penplot
