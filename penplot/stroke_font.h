// A Hershey stroke font of hershey-fonts-data, loaded through
// libhersheyfont. Glyph coordinates are font units: x from the glyph's left
// edge, y up from the baseline, capitals 21 units high.
#pragma once
#include <memory>
#include <string>

struct hershey_font;
struct hershey_glyph;

namespace penplot {

constexpr double FONT_CAP_HEIGHT = 21.0;

class StrokeFont {
 public:
  // nullptr when the font's file is missing or does not read.
  static std::unique_ptr<StrokeFont> load(const std::string& name);
  ~StrokeFont();
  StrokeFont(const StrokeFont&) = delete;
  StrokeFont& operator=(const StrokeFont&) = delete;

  const std::string& name() const { return name_; }
  // The glyph of a code-page-437 byte, or nullptr when the font has none
  // (space has a glyph without strokes).
  const hershey_glyph* glyph(unsigned char code) const;

 private:
  StrokeFont(hershey_font* font, std::string name) : font_(font), name_(std::move(name)) {}
  hershey_font* font_;
  std::string name_;
};

}  // namespace penplot
