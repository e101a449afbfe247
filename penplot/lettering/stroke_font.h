// A Hershey stroke font: one of those compiled into the program
// (stroke_font_table.h) by its hershey-fonts-data name, or a .jhf file read
// through libhersheyfont. Its glyphs are in font units (lettering_shape.h):
// x from the glyph's left edge, y up from the baseline, capitals 21 units
// high. A font holds the printable ASCII codes and, in some, code 127.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "penplot/lettering/lettering_shape.h"
#include "penplot/lettering/stroke_font_table.h"

namespace penplot {

class StrokeFont {
 public:
  // A compiled font by its name, or a .jhf file by its path (one with a /);
  // nullptr when there is no such font or the file is missing or does not
  // read.
  static std::unique_ptr<StrokeFont> load(const std::string& name);

  const std::string& name() const { return name_; }
  // The glyph of an ASCII code, or nullptr when the font has none (space
  // has a glyph without strokes).
  const FontGlyph* glyph(unsigned char code) const;
  // The glyph as a shape whose room is its ink (its advance for a blank);
  // false when the font has none.
  bool shape(unsigned char code, GlyphShape* out) const;
  // How far the glyph moves the pen on, 0 for a glyph the font lacks.
  double advance(unsigned char code) const;

 private:
  explicit StrokeFont(std::string name) : name_(std::move(name)) {}
  bool read_file();

  std::string name_;
  CompiledFont font_{};
  // A font read from a file holds its own table.
  std::vector<FontGlyph> glyphs_;
  std::vector<FontStroke> strokes_;
  std::vector<FontVertex> vertices_;
};

}  // namespace penplot
