/*
 * Makes a character's drawing at its first request and hands out the same one from then on. The
 * source table chooses the way: a font's glyph as it is, one reshaped or given a mark, or strokes
 * computed for the cell. Strokes come first and the room along the baseline after them, since it
 * is measured from the finished ink. A failure, of a face or of a character, is remembered as a
 * success is.
 */
#include "penplot/lettering/lettering_glyphs.h"

#include <algorithm>
#include <cmath>

#include "penplot/lettering/lettering_cells.h"
#include "penplot/lettering/lettering_figures.h"
#include "penplot/lettering/symbol_sets.h"

namespace penplot {
namespace {

// Accents stand this far above the letter's ink.
constexpr double ACCENT_GAP = 2.5;

// The mark's strokes for a letter whose ink is `letter`, using the font's
// own full stop for the dots of a diaeresis.
void add_mark(Mark mark, const Bounds& letter, const GlyphShape* stop, GlyphShape* s) {
  // Marks are centred on the ink, not on the glyph's room. For a letter 14 high, y is 16.5.
  const double cx = (letter.left + letter.right) / 2, y = letter.top + ACCENT_GAP;
  switch (mark) {
    case Mark::ACUTE: s->add_stroke({{cx - 1.5, y}, {cx + 2, y + 4}}); break;
    case Mark::GRAVE: s->add_stroke({{cx + 1.5, y}, {cx - 2, y + 4}}); break;
    case Mark::CIRCUMFLEX: s->add_stroke({{cx - 3, y}, {cx, y + 3.5}, {cx + 3, y}}); break;
    case Mark::DIAERESIS: {
      Bounds dot = stop != nullptr ? stop->ink() : Bounds{};
      // The dots are spaced by their edges: with a stop 2 wide, half is 1, the centres stand at cx
      // - 3.5 and cx + 3.5, and 5 units stay clear between them.
      const double half = dot.empty ? 0 : dot.width() / 2;
      for (double x : {cx - 2.5 - half, cx + 2.5 + half}) {
        if (dot.empty)
          s->add_stroke({{x, y + 1}});
        else
          s->add(*stop, x - (dot.left + dot.right) / 2, y - dot.bottom);
      }
      break;
    }
    case Mark::RING: s->add_stroke(circle(cx, y + 2, 2, 12)); break;
    case Mark::TILDE:
      s->add_stroke({{cx - 3.5, y + 0.5}, {cx - 2.5, y + 1.7}, {cx - 1.2, y + 2.1}, {cx, y + 1.4},
                     {cx + 1.2, y + 0.7}, {cx + 2.5, y + 1.1}, {cx + 3.5, y + 2.3}});
      break;
    case Mark::CEDILLA:
      s->add_stroke({{cx, letter.bottom}, {cx, letter.bottom - 2}, {cx + 1.8, letter.bottom - 2.8},
                     {cx + 2, letter.bottom - 4.3}, {cx + 0.8, letter.bottom - 5.2}, {cx - 1.4, letter.bottom - 5}});
      break;
    case Mark::UNDERLINE: s->add_stroke({{letter.left, letter.bottom - 2}, {letter.right, letter.bottom - 2}}); break;
    case Mark::NONE: break;
  }
}

}  // namespace

std::unique_ptr<LetteringFont> LetteringFont::load(const std::string& font_name) {
  std::unique_ptr<StrokeFont> set = StrokeFont::load(font_name);
  if (!set) return nullptr;
  return std::unique_ptr<LetteringFont>(new LetteringFont(std::move(set), font_joins_letters(font_name)));
}

const StrokeFont* LetteringFont::face(Face f) {
  // face_font has no name for SET, so this must return before the load.
  if (f == Face::SET) return set_.get();
  const int i = static_cast<int>(f);
  if (!tried_[i]) {
    // Set before the load, so that a font that fails is not tried again for each character.
    tried_[i] = true;
    faces_[i] = StrokeFont::load(face_font(f));
  }
  return faces_[i].get();
}

bool LetteringFont::glyph(Face f, char code, GlyphShape* out) {
  const StrokeFont* font = face(f);
  return font != nullptr && font->shape(static_cast<unsigned char>(code), out);
}

// A script's letters keep the room the font gives them, where the strokes
// that join them end.
void LetteringFont::keep_advance(char letter, GlyphShape* s) const {
  s->left = 0;
  s->right = set_->advance(static_cast<unsigned char>(letter));
}

// The pointer leads into shapes_ and holds as long as this object does.
const GlyphShape* LetteringFont::shape(unsigned char code) {
  if (!made_[code]) {
    made_[code] = true;
    GlyphShape s;
    if (make(code, &s)) shapes_[code] = std::move(s);
  }
  return shapes_[code] ? &*shapes_[code] : nullptr;
}

bool LetteringFont::make(unsigned char code, GlyphShape* s) {
  const CharacterSource& from = character_source(code);
  switch (from.way) {
    case Way::BLANK: s->right = CELL_WIDTH; return true;
    case Way::FONT:
      if (!glyph(from.face, from.glyph, s)) return false;
      // Only the set's own glyphs take its advance; the f of code 159 comes from the SCRIPT face
      // and keeps the room of its ink.
      if (joined_ && from.face == Face::SET) keep_advance(from.glyph, s);
      return true;
    case Way::ACCENTED: {
      GlyphShape letter;
      if (!glyph(Face::SET, from.glyph, &letter)) return false;
      // An accent replaces the dot of i.
      if (from.glyph == 'i')
        std::erase_if(letter.strokes, [](const std::vector<Point>& stroke) {
          // Only a stroke wholly above 14.5 goes, so the stem stays. The ink is measured after
          // this, which brings the accent down to the stem.
          return std::all_of(stroke.begin(), stroke.end(), [](Point p) { return p.y > FONT_X_HEIGHT + 0.5; });
        });
      GlyphShape stop;
      const bool has_stop = glyph(Face::SET, '.', &stop);
      s->add(letter);
      add_mark(from.mark, letter.ink(), has_stop ? &stop : nullptr, s);
      break;
    }
    case Way::SMALL: {
      GlyphShape g;
      if (!glyph(Face::SET, from.glyph, &g)) return false;
      Bounds b = g.ink();
      constexpr double k = 0.6;
      // Raised to end level with the capitals.
      const double dy = FONT_CAP_HEIGHT - k * b.top;
      // A glyph 21 high gets dy = 21 - 12.6 = 8.4 and one 14 high gets 12.6, so both end at 21.
      s->add(g, -k * b.left + 2, dy, k, k);
      add_mark(from.mark, s->ink(), nullptr, s);
      break;
    }
    case Way::TURNED: {
      GlyphShape g;
      if (!glyph(Face::SET, from.glyph, &g)) return false;
      // With these bounds y becomes b.bottom + 14 - y: ink from 0 to 21 ends up between 14 and -7,
      // within its old left and right edges.
      Bounds b = g.ink();
      // Turned about its ink's middle, then hung from the x-height.
      s->add(g, b.left + b.right, b.bottom + b.top - (b.top - FONT_X_HEIGHT), -1, -1);
      break;
    }
    case Way::BOX: draw_box(from.arms, s); break;
    case Way::BLOCK: draw_block(from.block, s); break;
    case Way::SHADE: draw_shade(from.shade, s); break;
    case Way::FIGURE:
      if (!draw_figure(from.figure, [this](Face f, char c, GlyphShape* out) { return glyph(f, c, out); }, s))
        return false;
      break;
  }
  // The cases below replace this room, so they must come after it.
  s->set_room_from_ink(CELL_WIDTH);
  if (joined_ && from.way == Way::ACCENTED) keep_advance(from.glyph, s);
  // What fills its cell keeps the whole cell, so that it joins the next.
  if (from.way == Way::BOX || from.way == Way::SHADE ||
      (from.way == Way::BLOCK && from.block != Block::SQUARE && from.block != Block::BAR)) {
    s->fills_cell = true;
    s->left = 0;
    s->right = CELL_WIDTH;
  }
  return true;
}

}  // namespace penplot
