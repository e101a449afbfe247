// Writes the table of penplot/lettering/stroke_font_table.h: the Hershey fonts named,
// as libhersheyfont reads them from hershey-fonts-data, compiled into the
// program so that it reads no font file at its start.
//
//   make_stroke_fonts OUT.cpp FONT...
#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <hersheyfont.h>
}

namespace {

constexpr int FIRST_CODE = 32, CODES = 96;  // as stroke_font_table.h

bool write_font(std::FILE* out, const char* name, int index) {
  hershey_font* font = hershey_font_load(name);
  if (font == nullptr) {
    std::fprintf(stderr, "make_stroke_fonts: no font %s\n", name);
    return false;
  }
  std::string vertices, strokes, glyphs;
  unsigned vertex_count = 0, stroke_count = 0;
  for (int code = FIRST_CODE; code < FIRST_CODE + CODES; ++code) {
    const hershey_glyph* g = hershey_font_glyph(font, static_cast<unsigned char>(code));
    // A glyph of no width is missing, unless it has strokes: rowmant's J has
    // its left and right edge at one place.
    const bool present = g != nullptr && (g->width != 0 || g->paths != nullptr);
    const unsigned first_stroke = stroke_count;
    if (present)
      for (const hershey_path* path = g->paths; path != nullptr; path = path->next) {
        strokes += "{" + std::to_string(vertex_count) + "," + std::to_string(path->nverts) + "},";
        ++stroke_count;
        for (unsigned i = 0; i < path->nverts; ++i, ++vertex_count)
          vertices += "{" + std::to_string(path->verts[i].x) + "," + std::to_string(path->verts[i].y) + "},";
        vertices += "\n";
      }
    glyphs += "{" + std::to_string(present ? g->width : 0) + "," + (present ? "true" : "false") + "," +
              std::to_string(first_stroke) + "," + std::to_string(stroke_count - first_stroke) + "},\n";
  }
  hershey_font_free(font);
  // An empty array is not C++: a font without strokes keeps one unused.
  if (vertices.empty()) vertices = "{0,0}";
  if (strokes.empty()) strokes = "{0,0}";
  std::fprintf(out, "const FontVertex vertices_%d[] = {\n%s};\n", index, vertices.c_str());
  std::fprintf(out, "const FontStroke strokes_%d[] = {\n%s};\n", index, strokes.c_str());
  std::fprintf(out, "const FontGlyph glyphs_%d[FONT_CODES] = {\n%s};\n\n", index, glyphs.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_stroke_fonts OUT.cpp FONT...\n");
    return 2;
  }
  const std::string path = argv[1], temp = path + ".tmp";
  std::FILE* out = std::fopen(temp.c_str(), "w");
  if (out == nullptr) {
    std::perror(temp.c_str());
    return 1;
  }
  std::fprintf(out, "// Written by tools/make_stroke_fonts from hershey-fonts-data.\n");
  std::fprintf(out, "#include \"penplot/lettering/stroke_font_table.h\"\n\nnamespace penplot {\nnamespace {\n\n");
  for (int i = 2; i < argc; ++i)
    if (!write_font(out, argv[i], i - 2)) {
      std::fclose(out);
      std::remove(temp.c_str());
      return 1;
    }
  std::fprintf(out, "}  // namespace\n\nconst CompiledFont COMPILED_FONTS[] = {\n");
  for (int i = 2; i < argc; ++i)
    std::fprintf(out, "    {\"%s\", glyphs_%d, strokes_%d, vertices_%d},\n", argv[i], i - 2, i - 2, i - 2);
  std::fprintf(out, "};\nconst std::size_t COMPILED_FONT_COUNT = %d;\n\n}  // namespace penplot\n", argc - 2);
  if (std::fclose(out) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    return 1;
  }
  return 0;
}
