// The printer modules plot through their entries as a plotting program calls
// them; what they send is read back by the tests' own decoders and held
// against the strokes they were given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/printers/module_test_host.h"
#include "tests/support/escp_decoder.h"
#include "tests/support/hpgl2_strokes.h"
#include "tests/support/pcl_decoder.h"

namespace corvid_test {
namespace {

constexpr unsigned XDPI = 140, YDPI = 144, XWID = 148, YWID = 152, XMAX = 156, YMAX = 158;

struct Stroke {
  int x1, y1, x2, y2;
};

enum class Stream { ESCP9, ESCP24, PCL_RASTER, PCL_HPGL };

struct Model {
  const char* module;
  int subdrv;
  const char* keys;
  Stream stream;
  int xdpi, ydpi;
  bool roll = false;  // the plot's Y across the paper
};

const std::vector<Model>& models() {
  static const std::vector<Model> all = {
      {"dotmat", 0, "", Stream::ESCP9, 120, 72},       {"dotmat", 1, "", Stream::ESCP9, 120, 72},
      {"dotmat", 2, "", Stream::ESCP24, 180, 180},     {"dotmat", 3, "", Stream::ESCP24, 180, 180},
      {"dotmat", 4, "", Stream::ESCP9, 240, 216},      {"dotmat", 5, "4\r", Stream::ESCP24, 360, 360},
      {"inkjet", 0, "", Stream::PCL_RASTER, 150, 150}, {"inkjet", 1, "", Stream::PCL_RASTER, 300, 300},
      {"inkjet", 2, "1", Stream::PCL_RASTER, 180, 180}, {"inkjet", 3, "2", Stream::PCL_RASTER, 180, 180},
      {"inkjet", 4, "", Stream::PCL_RASTER, 180, 180}, {"inkjet", 5, "1", Stream::PCL_RASTER, 300, 300, true},
      {"laser", 0, "", Stream::PCL_RASTER, 75, 75},    {"laser", 1, "", Stream::PCL_RASTER, 150, 150},
      {"laser", 2, "2", Stream::PCL_HPGL, 300, 300},   {"laser", 3, "", Stream::PCL_HPGL, 300, 300},
      {"laser", 4, "", Stream::PCL_HPGL, 300, 300},    {"laser", 5, "", Stream::PCL_HPGL, 300, 300},
  };
  return all;
}

std::string name(const Model& m) { return std::string(m.module) + " sub-driver " + std::to_string(m.subdrv); }

// The plot area in dots, as the module reads it from the block.
int plot_dots(const ModuleTestHost& host, unsigned wid, unsigned dpi, unsigned max) {
  return std::min<int>(static_cast<int>(std::lround(host.get_float(wid) * host.get_float(dpi))), host.get_word(max) + 1);
}

// A chart's kinds of stroke over a plot area of w x h dots: the frame, a
// polyline circle, shallow, steep and diagonal lines, a lone dot and lines
// along the edges.
std::vector<Stroke> chart_strokes(int w, int h) {
  std::vector<Stroke> s = {{0, 0, w - 1, 0}, {w - 1, 0, w - 1, h - 1}, {w - 1, h - 1, 0, h - 1}, {0, h - 1, 0, 0},
                           {w / 10, h / 10, w - w / 10, h / 7},  {w / 5, h - h / 9, w / 4, h / 8},
                           {0, 0, w - 1, h - 1},                 {w - 1, 0, 0, h - 1},
                           {w / 3, h / 3, w / 3, h / 3},         {w / 2, h / 5, w / 2 + 1, h - h / 5}};
  const double pi = std::acos(-1.0);
  int cx = w / 2, cy = h / 2, r = std::min(w, h) / 4;
  int px = cx + r, py = cy;
  for (int k = 1; k <= 72; k++) {
    int x = cx + static_cast<int>(std::lround(r * std::cos(k * pi / 36))),
        y = cy + static_cast<int>(std::lround(r * std::sin(k * pi / 36)));
    s.push_back({px, py, x, y});
    px = x;
    py = y;
  }
  return s;
}

void plot(ModuleTestHost& host, const std::vector<Stroke>& strokes, const std::string& where) {
  ASSERT_EQ(host.saveadd(), 0) << where;
  ASSERT_EQ(host.init("LPT1"), 0) << where;
  ASSERT_EQ(host.setpen(1), 0) << where;
  for (const Stroke& s : strokes) ASSERT_EQ(host.line(s.x1, s.y1, s.x2, s.y2), 0) << where;
  ASSERT_EQ(host.setpen(0), 0) << where;
  ASSERT_EQ(host.term(), 0) << where;
  ASSERT_TRUE(host.closed()) << where;
  ASSERT_EQ(host.paragraphs_in_use(), 0u) << where << ": memory not given back";
}

DotBitmap raster_of(const Model& m, const std::string& out) {
  if (m.stream == Stream::ESCP9 || m.stream == Stream::ESCP24)
    return decode_escp(out, {m.stream == Stream::ESCP9 ? 9 : 24, m.xdpi, m.ydpi}).dots;
  return decode_pcl(out).raster;
}

int pen_dots(int dpi) { return std::max(1, dpi * 3 / 254); }

// Every dot lies within the pen of some stroke, every stroke's points have a
// dot within one dot, and no dot lies outside the plot: strokes here are in
// raster columns and rows.
void expect_drawn(const DotBitmap& dots, const std::vector<Stroke>& strokes, int cols, int rows, int pen_x,
                  int pen_y, const std::string& where) {
  EXPECT_LE(dots.width(), cols) << where;
  EXPECT_LE(dots.height(), rows) << where;
  auto near_stroke = [&](int x, int y) {
    for (const Stroke& s : strokes) {
      double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
      double t = len2 == 0 ? 0 : std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / len2, 0.0, 1.0);
      double ex = std::abs(x - (s.x1 + t * dx)), ey = std::abs(y - (s.y1 + t * dy));
      if (ex <= pen_x / 2.0 + 1 && ey <= pen_y / 2.0 + 1) return true;
    }
    return false;
  };
  int stray = 0;
  for (int y = 0; y < dots.height() && stray < 5; y++)
    for (int x = 0; x < dots.width() && stray < 5; x++)
      if (dots.at(x, y) && !near_stroke(x, y)) {
        ADD_FAILURE() << where << ": a dot at " << x << ", " << y << " no stroke is near";
        stray++;
      }
  int missed = 0;
  for (const Stroke& s : strokes) {
    int n = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
    for (int k = 0; k <= n && missed < 5; k++) {
      int x = static_cast<int>(std::lround(s.x1 + (s.x2 - s.x1) * (n ? double(k) / n : 0))),
          y = static_cast<int>(std::lround(s.y1 + (s.y2 - s.y1) * (n ? double(k) / n : 0)));
      bool found = false;
      for (int yy = y - 1; yy <= y + 1 && !found; yy++)
        for (int xx = x - 1; xx <= x + 1 && !found; xx++) found = dots.at(xx, yy);
      if (!found) {
        ADD_FAILURE() << where << ": no dot near " << x << ", " << y << " of the stroke " << s.x1 << "," << s.y1
                      << " - " << s.x2 << "," << s.y2;
        missed++;
      }
    }
  }
}

TEST(PrinterModules, EveryModelPrintsTheStrokesItIsGiven) {
  for (const Model& m : models()) {
    if (m.stream == Stream::PCL_HPGL) continue;
    std::string where = name(m);
    ModuleTestHost host(m.module, m.subdrv, m.keys);
    if (m.roll) {
      host.set_float(XWID, 20.0f);
      host.set_float(YWID, 12.0f);
    }
    int w = plot_dots(host, XWID, XDPI, XMAX), h = plot_dots(host, YWID, YDPI, YMAX);
    std::vector<Stroke> strokes = chart_strokes(w, h);
    plot(host, strokes, where);
    if (HasFatalFailure()) return;
    // rows from the top, or on the roll the plot's X down the paper
    std::vector<Stroke> raster;
    for (const Stroke& s : strokes)
      raster.push_back(m.roll ? Stroke{s.y1, s.x1, s.y2, s.x2} : Stroke{s.x1, h - 1 - s.y1, s.x2, h - 1 - s.y2});
    DotBitmap dots;
    try {
      dots = raster_of(m, host.output());
    } catch (const std::exception& e) {
      ADD_FAILURE() << where << ": " << e.what();
      continue;
    }
    int px = pen_dots(m.roll ? m.ydpi : m.xdpi), py = pen_dots(m.roll ? m.xdpi : m.ydpi);
    expect_drawn(dots, raster, m.roll ? h : w, m.roll ? w : h, px, py, where);
  }
}

}  // namespace
}  // namespace corvid_test
