// The Hershey fonts the symbol sets letter in, compiled into the program
// (the build writes their table from hershey-fonts-data with
// tools/make_stroke_fonts), so that no font file is read or parsed at a
// run's start. In font units, as the .jhf files give them.
#pragma once
#include <cstddef>
#include <cstdint>

namespace penplot {

struct FontVertex {
  int16_t x, y;
};

// One stroke: count vertices from first, in the font's vertices.
struct FontStroke {
  uint32_t first;
  uint16_t count;
};

// One glyph: stroke_count strokes from first_stroke; present is false for a
// code the font lacks.
struct FontGlyph {
  uint16_t width;
  bool present;
  uint32_t first_stroke;
  uint16_t stroke_count;
};

// Codes 32 to 127, the printable ASCII codes and 127.
constexpr int FONT_FIRST_CODE = 32;
constexpr int FONT_CODES = 96;

struct CompiledFont {
  const char* name;  // as hershey-fonts-data names it: "futural"
  const FontGlyph* glyphs;  // FONT_CODES of them
  const FontStroke* strokes;
  const FontVertex* vertices;
};

extern const CompiledFont COMPILED_FONTS[];
extern const std::size_t COMPILED_FONT_COUNT;

}  // namespace penplot
