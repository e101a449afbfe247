#include "penplot/lettering/stroke_font.h"

#include "penplot/lettering/hershey_c.h"

namespace penplot {

std::unique_ptr<StrokeFont> StrokeFont::load(const std::string& name) {
  // A name with a folder is a .jhf file of its own; the rest are found
  // among hershey-fonts-data's.
  hershey_font* font = name.find('/') != std::string::npos ? hershey_jhf_font_load(name.c_str())
                                                           : hershey_font_load(name.c_str());
  if (font == nullptr) return nullptr;
  return std::unique_ptr<StrokeFont>(new StrokeFont(font, name));
}

StrokeFont::~StrokeFont() { hershey_font_free(font_); }

const hershey_glyph* StrokeFont::glyph(unsigned char code) const {
  if (code < 32 || code > 127) return nullptr;
  hershey_glyph* g = hershey_font_glyph(font_, code);
  // A glyph of no width is missing, unless it has strokes: rowmant's J has
  // its left and right edge at one place.
  return g != nullptr && (g->width != 0 || g->paths != nullptr) ? g : nullptr;
}

bool StrokeFont::shape(unsigned char code, GlyphShape* out) const {
  const hershey_glyph* g = glyph(code);
  if (g == nullptr) return false;
  *out = GlyphShape();
  for (const hershey_path* path = g->paths; path != nullptr; path = path->next) {
    std::vector<Point> stroke;
    stroke.reserve(path->nverts);
    for (unsigned i = 0; i < path->nverts; ++i) stroke.push_back({double(path->verts[i].x), double(path->verts[i].y)});
    if (!stroke.empty()) out->add_stroke(std::move(stroke));
  }
  out->set_room_from_ink(g->width);
  return true;
}

double StrokeFont::advance(unsigned char code) const {
  const hershey_glyph* g = glyph(code);
  return g != nullptr ? g->width : 0;
}

}  // namespace penplot
