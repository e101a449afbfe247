#include "penplot/picture/png_render.h"

#include <vector>

namespace penplot {
namespace {

// A point nearer than this to the last one stroked moves the line by less
// than the anti-aliasing can show, under a pen nearly two pixels wide at
// 150 dpi; the raster's cost is by the stroke, so a curve plotted in steps
// of a hundredth of a pixel would cost a hundred times what it shows.
constexpr double LEAST_STEP_PIXELS = 0.25;

}  // namespace

void draw_page(StrokeRaster* raster, const Drawing& drawing, const Page& page, double units_per_inch,
               const PenColours& colours) {
  const std::vector<Point>& points = drawing.points();
  std::vector<RasterPoint> line;
  for (const ColourRun& run : colour_runs(drawing, colours)) {
    const PenColour colour{run.colour.r, run.colour.g, run.colour.b};
    for (std::size_t i = run.first; i < run.end; ++i) {
      const std::size_t first = drawing.start(i), end = drawing.start(i + 1);
      line.clear();
      bool pending = false;  // the last point, a step too small, not yet kept
      for (std::size_t k = first; k < end; ++k) {
        const Point p = page.place(points[k]);
        const RasterPoint q{p.x * units_per_inch, (page.height - p.y) * units_per_inch};
        if (line.empty()) {
          line.push_back(q);
          continue;
        }
        const RasterPoint& last = pending ? line[line.size() - 2] : line.back();
        const double dx = q.x - last.x, dy = q.y - last.y;
        const bool small = dx * dx + dy * dy < LEAST_STEP_PIXELS * LEAST_STEP_PIXELS;
        if (pending) line.pop_back();
        line.push_back(q);
        pending = small;
      }
      raster->stroke(line.data(), line.size(), colour);
    }
  }
}

}  // namespace penplot
