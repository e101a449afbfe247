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

#include "penplot/lettering_shape.h"
#include "penplot/lettering_sources.h"
#include "penplot/stroke_font.h"

namespace penplot {

class LetteringFont {
 public:
  // nullptr when the symbol set's own font cannot be loaded.
  static std::unique_ptr<LetteringFont> load(const std::string& font_name);

  // The character's drawing, or nullptr when it has none: a font it comes
  // from could not be loaded.
  const GlyphShape* shape(unsigned char code);

 private:
  explicit LetteringFont(std::unique_ptr<StrokeFont> set) : set_(std::move(set)) {}
  const StrokeFont* face(Face f);
  bool glyph(Face f, char code, GlyphShape* out);
  bool make(unsigned char code, GlyphShape* out);

  std::unique_ptr<StrokeFont> set_;
  static constexpr int FACES = 5;
  std::array<std::unique_ptr<StrokeFont>, FACES> faces_;
  std::array<bool, FACES> tried_{};
  std::array<std::optional<GlyphShape>, 256> shapes_;
  std::array<bool, 256> made_{};
};

}  // namespace penplot
