// A Hershey stroke font of hershey-fonts-data, loaded through
// libhersheyfont. Its glyphs are in font units (lettering_shape.h): x from
// the glyph's left edge, y up from the baseline, capitals 21 units high. A
// font holds the printable ASCII codes and, in some, code 127.
#pragma once
#include <memory>
#include <string>

#include "penplot/lettering/lettering_shape.h"

struct hershey_font;
struct hershey_glyph;

namespace penplot {

class StrokeFont {
 public:
  // A font of hershey-fonts-data by its name, or a .jhf file by its path
  // (one with a /); nullptr when the file is missing or does not read.
  static std::unique_ptr<StrokeFont> load(const std::string& name);
  ~StrokeFont();
  StrokeFont(const StrokeFont&) = delete;
  StrokeFont& operator=(const StrokeFont&) = delete;

  const std::string& name() const { return name_; }
  // The glyph of an ASCII code, or nullptr when the font has none (space
  // has a glyph without strokes).
  const hershey_glyph* glyph(unsigned char code) const;
  // The glyph as a shape whose room is its ink (its advance for a blank);
  // false when the font has none.
  bool shape(unsigned char code, GlyphShape* out) const;
  // How far the glyph moves the pen on, 0 for a glyph the font lacks.
  double advance(unsigned char code) const;

 private:
  StrokeFont(hershey_font* font, std::string name) : font_(font), name_(std::move(name)) {}
  hershey_font* font_;
  std::string name_;
};

}  // namespace penplot
