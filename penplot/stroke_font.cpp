#include "penplot/stroke_font.h"

#include "penplot/hershey_c.h"

namespace penplot {

std::unique_ptr<StrokeFont> StrokeFont::load(const std::string& name) {
  hershey_font* font = hershey_font_load(name.c_str());
  if (font == nullptr) return nullptr;
  return std::unique_ptr<StrokeFont>(new StrokeFont(font, name));
}

StrokeFont::~StrokeFont() { hershey_font_free(font_); }

const hershey_glyph* StrokeFont::glyph(unsigned char code) const {
  // The fonts cover printable ASCII; code page 437's upper half and its
  // control-code pictures are not in them.
  if (code < 32 || code > 126) return nullptr;
  hershey_glyph* g = hershey_font_glyph(font_, code);
  return g != nullptr && g->width != 0 ? g : nullptr;
}

}  // namespace penplot
