#include "penplot/lettering/lettering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "penplot/lettering/lettering_sources.h"
#include "penplot/lettering/symbol_sets.h"
#include "platform/pc/cp437.h"
#include "platform/pc/crt_format.h"
#include "tests/support/temp_dir.h"

namespace penplot {
namespace {

std::unique_ptr<LetteringFont> font_of(const char* name) {
  auto font = LetteringFont::load(name);
  EXPECT_TRUE(font) << name;
  return font;
}

// "H" of the simplex font: stems at 4 and 18 font units, 21 units high. At a
// height of 0.21 inches a unit is 0.01 inches; its 0.14 inches of ink leave
// 0.07 of its cell, half before it and half after.
TEST(Lettering, StandsOnTheBaselineTurnedByTheAngleWithinItsCells) {
  struct Case {
    const char* text;
    double angle;
    double left, bottom, right, top;
  };
  const Case cases[] = {
      {"H", 0, 1.035, 1.0, 1.175, 1.21},
      {"HH", 0, 1.035, 1.0, 1.385, 1.21},
      // The space takes its own 0.16 inches: 0.12 left for two gaps.
      {" H", 0, 1.25, 1.0, 1.39, 1.21},
      {"H", 90, 0.79, 1.035, 1.0, 1.175},
      {"HH", 90, 0.79, 1.035, 1.0, 1.385},
      {"H", 180, 0.825, 0.79, 0.965, 1.0},
      {"H", -90, 1.0, 0.825, 1.21, 0.965},
  };
  auto font = font_of(DEFAULT_FONT);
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

// Each character's ink along the baseline, found by counting its strokes.
std::vector<Bounds> letter_boxes(LetteringFont& font, const std::string& text, double height, Drawing* drawing) {
  EXPECT_EQ(letter_text(font, {PenCommand::TEXT, 0, 0, height, 0, text}, drawing), 0) << text;
  std::vector<Bounds> boxes;
  std::size_t line = 0;
  for (unsigned char code : text) {
    Bounds b;
    for (std::size_t n = font.shape(code)->strokes.size(); n > 0; --n, ++line)
      for (std::size_t k = drawing->start(line); k < drawing->start(line + 1); ++k) b.add(drawing->points()[k]);
    boxes.push_back(b);
  }
  EXPECT_EQ(line, drawing->polylines()) << text;
  return boxes;
}

// Narrow letters stand no farther from their neighbours than wide ones, in
// every symbol set's font, and the text keeps its cells. A script's letters
// join instead: each at the font's own advance, the run in the middle of
// the cells.
TEST(Lettering, GapsBetweenLettersDifferByAtMostAThirdOfTheSmallest) {
  const std::string sentence = "Sample lettering: 1, i, l and ! stand as close as m and W.";
  const double height = 0.1, scale = height / FONT_CAP_HEIGHT;
  int scripts = 0;
  for (std::size_t f = 0; f < SYMBOL_SET_FONT_COUNT; ++f) {
    const char* name = SYMBOL_SET_FONTS[f].font;
    auto font = font_of(name);
    ASSERT_TRUE(font);
    Drawing drawing;
    std::vector<Bounds> boxes = letter_boxes(*font, sentence, height, &drawing);
    EXPECT_EQ(font->joins_letters(), SYMBOL_SET_FONTS[f].joined) << name;
    if (font->joins_letters()) {
      ++scripts;
      auto plain = StrokeFont::load(name);
      double run = 0;
      for (unsigned char c : sentence) run += plain->advance(c) * scale;
      double u = (sentence.size() * height - run) / 2;
      EXPECT_GT(u, 0) << name;
      for (std::size_t k = 0; k < sentence.size(); ++k) {
        const unsigned char c = sentence[k];
        if (c != ' ') {
          EXPECT_NEAR(boxes[k].left, u + font->shape(c)->ink().left * scale, 1e-9) << name << " " << k;
        }
        u += plain->advance(c) * scale;
      }
      continue;
    }
    double smallest = 1e9, largest = 0;
    for (std::size_t k = 0; k + 1 < sentence.size(); ++k) {
      if (sentence[k] == ' ' || sentence[k + 1] == ' ') continue;
      const double gap = boxes[k + 1].left - boxes[k].right;
      smallest = std::min(smallest, gap);
      largest = std::max(largest, gap);
    }
    EXPECT_GT(smallest, 0) << name;
    EXPECT_LE(largest - smallest, smallest / 3) << name;
    EXPECT_GE(drawing.bounds().left, 0) << name;
    EXPECT_LE(drawing.bounds().right, sentence.size() * height) << name;
  }
  EXPECT_EQ(scripts, 2);
}

// Letters wider than their cells are narrowed to keep the text's width,
// still the smallest gap apart; box drawing keeps its own cells and joins
// the next.
TEST(Lettering, WideLettersAreNarrowedAndBoxDrawingKeepsItsCells) {
  auto font = font_of("rowmant");
  ASSERT_TRUE(font);
  Drawing wide;
  std::vector<Bounds> boxes = letter_boxes(*font, "WMWM", 1, &wide);
  EXPECT_GE(wide.bounds().left, 0);
  EXPECT_LE(wide.bounds().right, 4 + 1e-9);
  for (std::size_t k = 0; k + 1 < boxes.size(); ++k)
    EXPECT_NEAR(boxes[k + 1].left - boxes[k].right, LETTER_GAP_MIN, 1e-9) << k;

  struct Case {
    const char* text;
    int cell;            // of the box character; -1: the whole text's ink
    double left, right;  // its ink, in cells
  };
  const Case cases[] = {
      {"\xcd\xce\xcd", -1, 0, 3},  // ═╬═ from the first cell's edge to the last's
      {"\xb3" "ab\xb3", 0, 0.5, 0.5},
      {"\xb3" "ab\xb3", 3, 3.5, 3.5},
      {"x\xc4", 1, 1, 2},
      {"i\xdb" "W", 1, 1, 2},
  };
  for (const Case& c : cases) {
    Drawing drawing;
    std::vector<Bounds> b = letter_boxes(*font, c.text, 1, &drawing);
    const Bounds& ink = c.cell < 0 ? drawing.bounds() : b[c.cell];
    EXPECT_NEAR(ink.left, c.left, 1e-9) << c.text;
    EXPECT_NEAR(ink.right, c.right, 1e-9) << c.text;
  }
}

// Every code page 437 character has a drawing in every symbol set's font;
// all but NUL, space and the no-break space put ink on the paper.
TEST(Lettering, DrawsEveryCodePage437Character) {
  for (std::size_t f = 0; f < SYMBOL_SET_FONT_COUNT; ++f) {
    auto font = font_of(SYMBOL_SET_FONTS[f].font);
    ASSERT_TRUE(font);
    for (int code = 1; code < 256; ++code) {
      Drawing drawing;
      std::string text(1, static_cast<char>(code));
      EXPECT_EQ(letter_text(*font, {PenCommand::TEXT, 0, 0, 1, 0, text}, &drawing), 0)
          << SYMBOL_SET_FONTS[f].font << " " << code;
      const bool blank = code == 32 || code == 255;
      EXPECT_EQ(drawing.polylines() == 0, blank) << SYMBOL_SET_FONTS[f].font << " " << code;
    }
  }
}

// A font that lacks a glyph an accented letter or a character is made of
// draws it as a closed box, counted; the Greek font still gives its own.
TEST(Lettering, DrawsACharacterWithoutADrawingAsABox) {
  auto font = font_of(TEST_FIXTURES_DIR "/penplot/fixtures/space_and_bang.jhf");
  ASSERT_TRUE(font);
  Drawing box;
  EXPECT_EQ(letter_text(*font, {PenCommand::TEXT, 0, 0, 1, 0, "A"}, &box), 1);
  ASSERT_EQ(box.polylines(), 1u);
  const std::vector<Point>& p = box.points();
  ASSERT_EQ(p.size(), 5u);
  EXPECT_DOUBLE_EQ(p.front().x, p.back().x);
  EXPECT_DOUBLE_EQ(p.front().y, p.back().y);
  EXPECT_NEAR(box.bounds().width(), MISSING_BOX[2] - MISSING_BOX[0], 1e-12);
  EXPECT_NEAR(box.bounds().bottom, MISSING_BOX[1], 1e-12);
  EXPECT_NEAR(box.bounds().top, MISSING_BOX[3], 1e-12);
  Drawing mixed;
  EXPECT_EQ(letter_text(*font, {PenCommand::TEXT, 0, 0, 1, 0, "!A\x82\xe0 \xbd"}, &mixed), 2);
}

// The manual's table of characters says where each one beyond ASCII comes
// from, as the lettering draws it.
TEST(Lettering, TheManualTellsWhereEachCharacterComesFrom) {
  std::string want;
  for (int code = 1; code < 256; ++code) {
    if (code >= 32 && code < 127) continue;
    want += platform::crt_format("%d\t\\[u%04X]\t", code, static_cast<unsigned>(platform::cp437_to_unicode(code))) +
            drawn_from(static_cast<unsigned char>(code)) + "\n";
  }
  const std::string manual = corvid_test::read_fixture("../penplot/penplot.1");
  const std::size_t section = manual.find(".SH CHARACTERS");
  ASSERT_NE(section, std::string::npos);
  const std::size_t from = manual.find("r c l.\n", section), to = manual.find(".TE\n", section);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(manual.substr(from + 7, to - from - 7), want) << "the table penplot.1 should hold:\n" << want;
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
