/*
 * Finds a stroke font by its name and turns its glyphs into shapes. Compiled fonts and those read
 * from a file end up behind the same set of pointers, so looking up a glyph, its shape or its
 * advance is the same for both.
 */
#include "penplot/lettering/stroke_font.h"

#include "penplot/lettering/hershey_c.h"

namespace penplot {

std::unique_ptr<StrokeFont> StrokeFont::load(const std::string& name) {
  std::unique_ptr<StrokeFont> font(new StrokeFont(name));
  // A name with a folder is a .jhf file of its own; the rest are compiled in.
  if (name.find('/') != std::string::npos) return font->read_file() ? std::move(font) : nullptr;
  for (std::size_t i = 0; i < COMPILED_FONT_COUNT; ++i)
    if (name == COMPILED_FONTS[i].name) {
      // Copies only the pointers; the compiled arrays themselves are shared.
      font->font_ = COMPILED_FONTS[i];
      return font;
    }
  return nullptr;
}

bool StrokeFont::read_file() {
  hershey_font* file = hershey_jhf_font_load(name_.c_str());
  if (file == nullptr) return false;
  for (int code = FONT_FIRST_CODE; code < FONT_FIRST_CODE + FONT_CODES; ++code) {
    const hershey_glyph* g = hershey_font_glyph(file, static_cast<unsigned char>(code));
    // A glyph of no width is missing, unless it has strokes: rowmant's J has
    // its left and right edge at one place.
    const bool present = g != nullptr && (g->width != 0 || g->paths != nullptr);
    // A missing code gets an entry too, so that code - 32 stays its index. Strokes are noted by
    // index, not by pointer, because the vectors are still growing.
    FontGlyph glyph{present ? g->width : uint16_t{0}, present, static_cast<uint32_t>(strokes_.size()), 0};
    if (present)
      for (const hershey_path* path = g->paths; path != nullptr; path = path->next) {
        strokes_.push_back({static_cast<uint32_t>(vertices_.size()), path->nverts});
        for (unsigned i = 0; i < path->nverts; ++i) vertices_.push_back({path->verts[i].x, path->verts[i].y});
        ++glyph.stroke_count;
      }
    glyphs_.push_back(glyph);
  }
  hershey_font_free(file);
  // Must come last: if the vectors grew after this, their storage could move and leave these
  // pointers behind.
  font_ = {name_.c_str(), glyphs_.data(), strokes_.data(), vertices_.data()};
  return true;
}

const FontGlyph* StrokeFont::glyph(unsigned char code) const {
  // Guards the index below: A, code 65, is entry 33, while code 31 would fall before the table.
  if (code < FONT_FIRST_CODE || code >= FONT_FIRST_CODE + FONT_CODES) return nullptr;
  const FontGlyph* g = &font_.glyphs[code - FONT_FIRST_CODE];
  return g->present ? g : nullptr;
}

bool StrokeFont::shape(unsigned char code, GlyphShape* out) const {
  const FontGlyph* g = glyph(code);
  if (g == nullptr) return false;
  *out = GlyphShape();
  for (uint32_t s = g->first_stroke; s < g->first_stroke + g->stroke_count; ++s) {
    const FontStroke& path = font_.strokes[s];
    std::vector<Point> stroke;
    stroke.reserve(path.count);
    for (uint32_t i = path.first; i < path.first + path.count; ++i)
      stroke.push_back({double(font_.vertices[i].x), double(font_.vertices[i].y)});
    if (!stroke.empty()) out->add_stroke(std::move(stroke));
  }
  // A space has no ink, so its room runs from 0 to its width.
  out->set_room_from_ink(g->width);
  return true;
}

double StrokeFont::advance(unsigned char code) const {
  const FontGlyph* g = glyph(code);
  return g != nullptr ? g->width : 0;
}

}  // namespace penplot
