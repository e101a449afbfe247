// Every code page 437 character in the lettering of one symbol set: its
// font's own glyphs, letters accented, and the rest from the Hershey Greek
// and symbol fonts, the cell drawings and the figures, as
// lettering_sources.h tells. The other fonts are loaded when a character
// first needs them; each shape is made once.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "penplot/lettering/lettering_shape.h"
#include "penplot/lettering/lettering_sources.h"
#include "penplot/lettering/stroke_font.h"

namespace penplot {

class LetteringFont {
 public:
  // nullptr when the symbol set's own font cannot be loaded.
  static std::unique_ptr<LetteringFont> load(const std::string& font_name);

  // The character's drawing, or nullptr when it has none: a font it comes
  // from could not be loaded.
  const GlyphShape* shape(unsigned char code);
  // A script whose letters join: its letters' room is the font's own
  // advance, and they stand without gaps.
  bool joins_letters() const { return joined_; }

 private:
  LetteringFont(std::unique_ptr<StrokeFont> set, bool joined) : set_(std::move(set)), joined_(joined) {}
  const StrokeFont* face(Face f);
  bool glyph(Face f, char code, GlyphShape* out);
  bool make(unsigned char code, GlyphShape* out);
  void keep_advance(char letter, GlyphShape* s) const;

  std::unique_ptr<StrokeFont> set_;
  bool joined_;
  static constexpr int FACES = 5;
  std::array<std::unique_ptr<StrokeFont>, FACES> faces_;
  std::array<bool, FACES> tried_{};
  std::array<std::optional<GlyphShape>, 256> shapes_;
  std::array<bool, 256> made_{};
};

}  // namespace penplot
