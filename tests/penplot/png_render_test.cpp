#include "penplot/picture/png_render.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace penplot {
namespace {

constexpr double DPI = 100;

struct Ink {
  int width, height;
  std::vector<int> coverage;
};

// The drawing on a page of 8 x 6 inches, rasterised by draw_page or, for the
// picture it must match, stroked by cairo as one path.
Ink stroked(const Drawing& drawing, bool whole) {
  Page page;
  page.width = 8;
  page.height = 6;
  const int w = static_cast<int>(page.width * DPI), h = static_cast<int>(page.height * DPI);
  if (!whole) {
    StrokeRaster raster(w, h, PEN_WIDTH_MM / 25.4 * DPI);
    draw_page(&raster, drawing, page, DPI);
    const std::vector<uint8_t>& ink = raster.ink();
    return Ink{w, h, std::vector<int>(ink.begin(), ink.end())};
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(surface);
  {
    cairo_set_line_width(cr, PEN_WIDTH_MM / 25.4 * DPI);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (std::size_t i = 0; i < drawing.polylines(); ++i)
      for (std::size_t k = drawing.start(i); k < drawing.start(i + 1); ++k) {
        Point p = page.place(drawing.points()[k]);
        const double x = p.x * DPI, y = (page.height - p.y) * DPI;
        k == drawing.start(i) ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
      }
    cairo_stroke(cr);
  }
  cairo_surface_flush(surface);
  Ink ink{w, h, {}};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ink.coverage.push_back(data[y * cairo_image_surface_get_stride(surface) + x]);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ink;
}

// Long polylines are stroked in pieces, and steps of less than a quarter of
// a pixel (the spiral's first turns) are joined. Where pieces meet or cross, the ink
// of one lies on the other's, as a second coat, and the anti-aliasing of the
// pixels they share changes: a few pixels, by little, and no gap where the
// whole path inks a pixel through.
TEST(PngRender, PiecesOfLongPolylinesDrawThePictureOfTheWholePath) {
  struct Case {
    const char* what;
    Drawing drawing;
  };
  Case cases[3] = {{"a spiral of 5000 short strokes", {}},
                   {"400 long strokes crossing each other", {}},
                   {"segments of 1 to 7 inches, each cut", {}}};
  cases[0].drawing.begin({4, 3});
  for (int i = 1; i < 5000; ++i) {
    const double a = i * 0.02, r = 0.05 + i * 0.0005;
    cases[0].drawing.extend({4 + r * std::cos(a), 3 + r * std::sin(a)});
  }
  std::srand(3);
  cases[1].drawing.begin({0, 0});
  for (int i = 0; i < 400; ++i) cases[1].drawing.extend({std::rand() % 800 / 100.0, std::rand() % 600 / 100.0});
  cases[2].drawing.begin({0.5, 0.5});
  for (Point p : {Point{7.5, 1}, Point{0.5, 2}, Point{7.5, 3.5}, Point{0.5, 5.5}, Point{1.5, 5.5}})
    cases[2].drawing.extend(p);

  for (const Case& c : cases) {
    const Ink pieces = stroked(c.drawing, false), whole = stroked(c.drawing, true);
    int inked = 0, seams = 0, changed = 0, gaps = 0;
    for (std::size_t i = 0; i < whole.coverage.size(); ++i) {
      const int one = whole.coverage[i], got = pieces.coverage[i];
      if (one >= 224 && got < 160 && gaps++ == 0)
        ADD_FAILURE() << c.what << ": a gap at " << i % whole.width << ", " << i / whole.width;
      if (one > 128) ++inked;
      if (got != one) ++seams;
      if (std::abs(got - one) > 32) ++changed;
    }
    EXPECT_EQ(gaps, 0) << c.what;
    EXPECT_GT(inked, 1000) << c.what;
    EXPECT_GT(seams, 0) << c.what << ": drawn in one piece";
    EXPECT_LE(changed, inked / 20) << c.what;
  }
}

}  // namespace
}  // namespace penplot
