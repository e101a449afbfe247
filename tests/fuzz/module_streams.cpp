/*
 * Turns fuzz bytes into a small plot, sends it through a module in the emulated host and checks a
 * decoded page against it. plot_from_input records each stroke only after the module took it, so
 * the strokes returned are what the output has to show. check_raster then compares them with the
 * dots, for the targets whose output is raster.
 */
#include "tests/fuzz/module_streams.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/printers/module_test_host.h"

namespace fuzz {

namespace {

// The parameter block's fields the plot sets.
constexpr unsigned FLAGS = 0, XWID = 148, YWID = 152, NPENS = 160;
constexpr int MAX_STROKES = 96;

// Three tenths of a millimetre in dots, rounded down but at least one: 300 dpi gives 900 / 254 =
// 3, and 75 dpi gives 0, raised to 1.
int pen_dots(int dpi) { return std::max(1, dpi * 3 / 254); }

}  // namespace

ModulePlot plot_from_input(const std::vector<StreamModel>& models, const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  ModulePlot plot;
  plot.model = models[in.ConsumeIntegralInRange<size_t>(0, models.size() - 1)];
  corvid_test::ModuleTestHost host(plot.model.module, plot.model.subdrv, plot.model.keys);
  // A small plot, a quarter inch to two inches a side, so that a page is
  // drawn in a moment at any resolution.
  const float xwid = 0.25f * static_cast<float>(in.ConsumeIntegralInRange(1, 8));
  const float ywid = 0.25f * static_cast<float>(in.ConsumeIntegralInRange(1, 8));
  host.set_float(XWID, xwid);
  host.set_float(YWID, ywid);
  // The plot's dots as the modules count them, to the nearest.
  plot.width = static_cast<int>(std::lround(xwid * static_cast<float>(plot.model.xdpi)));
  plot.height = static_cast<int>(std::lround(ywid * static_cast<float>(plot.model.ydpi)));
  plot.npens = host.get_word(NPENS);
  plot.flags = host.get_word(FLAGS);
  if (host.saveadd() != 0 || host.init("LPT1") != 0) std::abort();
  int pen = 0;
  // Input that runs out inside a turn yields the low end of each range, so the last stroke is
  // still valid. Skipped strokes don't count towards the limit, but they use up input, so the loop
  // ends.
  while (in.remaining_bytes() > 0 && plot.strokes.size() < MAX_STROKES) {
    // Pen 0 forces a setpen before the first line; later about one turn in eight changes pens.
    if (pen == 0 || in.ConsumeIntegralInRange(0, 7) == 0) {
      pen = in.ConsumeIntegralInRange(1, 20);
      if (host.setpen(pen) != 0) std::abort();
    }
    ModuleStroke s{pen, in.ConsumeIntegralInRange(0, plot.width - 1), in.ConsumeIntegralInRange(0, plot.height - 1), 0,
                   0};
    // Mostly a polyline going on, as plots are, now and then a jump.
    if (!plot.strokes.empty() && in.ConsumeBool() && plot.strokes.back().pen == pen) {
      // Only strokes of the same pen are joined; the start drawn from the input above is dropped.
      s.x1 = plot.strokes.back().x2;
      s.y1 = plot.strokes.back().y2;
    }
    s.x2 = in.ConsumeIntegralInRange(0, plot.width - 1);
    s.y2 = in.ConsumeIntegralInRange(0, plot.height - 1);
    if (s.x1 == s.x2 && s.y1 == s.y2) continue;  // the program sends no stroke of nothing
    if (host.line(s.x1, s.y1, s.x2, s.y2) != 0) std::abort();
    plot.strokes.push_back(s);
  }
  // The pen is put away before term, and the output is taken once the host reports it closed.
  if (host.setpen(0) != 0 || host.term() != 0 || !host.closed()) std::abort();
  if (host.paragraphs_in_use() != 0) std::abort();
  plot.output = host.output();
  return plot;
}

void check_raster(const ModulePlot& plot, const corvid_test::DotBitmap& dots) {
  const int px = pen_dots(plot.model.xdpi), py = pen_dots(plot.model.ydpi);
  if (dots.width() > plot.width || dots.height() > plot.height) std::abort();
  // The box starts inside out, so with no strokes a single dot aborts below.
  int left = plot.width, right = -1, top = plot.height, bottom = -1;
  for (const ModuleStroke& s : plot.strokes) {
    left = std::min({left, s.x1, s.x2});
    right = std::max({right, s.x1, s.x2});
    // Strokes count y upwards, the page's rows downwards: at height 100, y 0 is row 99.
    top = std::min({top, plot.height - 1 - s.y1, plot.height - 1 - s.y2});
    bottom = std::max({bottom, plot.height - 1 - s.y1, plot.height - 1 - s.y2});
    for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
      const int row = plot.height - 1 - y;
      bool found = false;
      for (int yy = row - 1; yy <= row + 1 && !found; yy++)
        for (int xx = x - 1; xx <= x + 1 && !found; xx++) found = dots.at(xx, yy);
      if (!found) std::abort();
    }
  }
  // At 300 dpi, strokes from x 10 to 40 allow dots in columns 7 to 43.
  for (int y = 0; y < dots.height(); y++)
    for (int x = 0; x < dots.width(); x++)
      if (dots.at(x, y) && (x < left - px || x > right + px || y < top - py || y > bottom + py)) std::abort();
}

}  // namespace fuzz
