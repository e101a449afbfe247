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

namespace corvid_test {
namespace {

// One model set up and plotted with the given strokes; its output.
std::string plotted(const Model& m, const std::vector<Stroke>& strokes) {
  ModuleTestHost host(m.module, m.subdrv, m.keys);
  plot(host, strokes, name(m));
  return host.output();
}

const Model& model(const char* module, int subdrv) {
  for (const Model& m : models())
    if (m.module == std::string(module) && m.subdrv == subdrv) return m;
  throw std::invalid_argument("no such model");
}

TEST(DotMatrixModule, BitImagesInTheModelsModeBlankPassesFedAndTrailingColumnsLeft) {
  struct Case {
    int subdrv;
    int mode;       // ESC * mode
    int unit_rows;  // rows a pass of the head and its interleaved ones cover
    int passes;     // interleaved passes for one unit
  };
  const std::vector<Case> cases = {{0, 1, 8, 1}, {1, 1, 8, 1}, {2, 39, 24, 1}, {3, 39, 24, 1}, {4, 3, 24, 3}, {5, 40, 48, 2}};
  for (const Case& c : cases) {
    const Model& m = model("dotmat", c.subdrv);
    ModuleTestHost host(m.module, m.subdrv, m.keys);
    int h = plot_dots(host, YWID, YDPI, YMAX);
    // one short stroke 10 dots long near the page's foot, at the left
    plot(host, {{5, 3, 14, 3}}, name(m));
    EscpPage page = decode_escp(host.output(), {m.stream == Stream::ESCP9 ? 9 : 24, m.xdpi, m.ydpi});
    std::string where = name(m);
    EXPECT_TRUE(page.reset_first) << where;
    EXPECT_TRUE(page.form_feed_last) << where;
    EXPECT_EQ(page.form_feeds, 1) << where;
    EXPECT_EQ(page.densities_seen, uint64_t{1} << c.mode) << where;
    int row = h - 1 - 3, unit = row / c.unit_rows;
    // the units above the stroke's are a line feed each; the stroke's unit
    // is fed pass by pass; nothing after it
    EXPECT_EQ(page.line_feeds, unit + c.passes) << where;
    EXPECT_LE(page.bit_images, c.passes) << where;
    EXPECT_GE(page.bit_images, 1) << where;
    // columns up to the stroke's end and its pen, no further
    int pen = pen_dots(m.xdpi);
    EXPECT_LE(page.columns_sent, static_cast<long>(page.bit_images) * (15 + pen / 2)) << where;
    EXPECT_EQ(page.dots.height() - 1, row + pen_dots(m.ydpi) / 2) << where << "\n";
  }
}

TEST(PclRasterModules, FrameTheRasterForTheirPrinter) {
  struct Case {
    const char* module;
    int subdrv;
    std::vector<int> modes;
    int planes;  // -1: not sent
  };
  const std::vector<Case> cases = {
      {"laser", 0, {0}, -1},  {"laser", 1, {0}, -1},  {"inkjet", 0, {2}, -1}, {"inkjet", 1, {2}, -1},
      {"inkjet", 2, {2}, 1},  {"inkjet", 3, {2}, -1}, {"inkjet", 4, {2}, -1}, {"inkjet", 5, {2}, 1},
  };
  for (const Case& c : cases) {
    const Model& m = model(c.module, c.subdrv);
    ModuleTestHost host(m.module, m.subdrv, m.keys);
    int w = plot_dots(host, XWID, XDPI, XMAX), h = plot_dots(host, YWID, YDPI, YMAX);
    plot(host, {{0, 0, 40, 0}, {w / 2, h / 2, w / 2 + 8, h / 2}}, name(m));
    PclPage page = decode_pcl(host.output());
    std::string where = name(m);
    EXPECT_TRUE(page.reset_first && page.reset_last) << where;
    EXPECT_EQ(page.form_feeds, 1) << where;
    EXPECT_EQ(page.resolution, m.xdpi) << where;
    EXPECT_EQ(page.raster_width, m.roll ? h : w) << where;
    EXPECT_EQ(page.rasters_started, 1) << where;
    EXPECT_EQ(page.rasters_ended, 1) << where;
    EXPECT_EQ(page.modes, c.modes) << where;
    EXPECT_EQ(page.planes, c.planes) << where;
    EXPECT_EQ(page.paper, -1) << where;
    EXPECT_EQ(page.hpgl_entered, 0) << where;
    // the raster's top left where the module put it, not where the printer
    // happens to start: the top margin gone, a quarter inch down the paper
    EXPECT_EQ(page.top_margin, 0) << where;
    EXPECT_EQ(page.raster_at, (PclPlace{0, 180})) << where;
    if (c.modes == std::vector<int>{2}) {
      // blank rows skipped, not sent: only the rows with dots are
      EXPECT_GT(page.rows_skipped, 0) << where;
      EXPECT_LE(page.rows_sent, 2L * (m.roll ? pen_dots(m.xdpi) * 9 + 40 : pen_dots(m.ydpi))) << where;
    } else {
      EXPECT_EQ(page.rows_skipped, 0) << where;
      EXPECT_EQ(page.rows_sent, page.raster.height()) << where;
    }
  }
}

TEST(LaserModule, At300DpiSendsTheStrokesAsHpgl2InsidePcl) {
  struct Case {
    int subdrv;
    int paper;  // -1: none sent
  };
  const std::vector<Case> cases = {{2, -1}, {3, 3}, {4, -1}, {5, 26}};
  // a polyline that goes on, a lone stroke, then the polyline again
  const std::vector<Stroke> strokes = {{0, 0, 300, 0}, {300, 0, 300, 150}, {1000, 2000, 1001, 2003}, {300, 150, 0, 0}};
  for (const Case& c : cases) {
    const Model& m = model("laser", c.subdrv);
    std::string out = plotted(m, strokes);
    PclPage page = decode_pcl(out);
    std::string where = name(m);
    EXPECT_TRUE(page.reset_first && page.reset_last) << where;
    EXPECT_EQ(page.form_feeds, 1) << where;
    EXPECT_EQ(page.paper, c.paper) << where;
    EXPECT_EQ(page.hpgl_entered, 1) << where;
    EXPECT_EQ(page.rasters_started, 0) << where;
    // HP-GL/2 draws in a picture frame that is the plot, where the raster
    // pages put theirs
    EXPECT_EQ(page.top_margin, 0) << where;
    EXPECT_EQ(page.frame_at, (PclPlace{0, 180})) << where;
    ModuleTestHost host(m.module, m.subdrv, m.keys);
    const long w = plot_dots(host, XWID, XDPI, XMAX), h = plot_dots(host, YWID, YDPI, YMAX);
    // (the module reads the plot size to 1/256 inch: 3 decipoints)
    EXPECT_NEAR(page.hpgl_frame.h, w * 720 / 300, 3) << where;
    EXPECT_NEAR(page.hpgl_frame.v, h * 720 / 300, 3) << where;
    Hpgl2Drawing d = decode_hpgl2(page.hpgl);
    std::vector<Hpgl2Stroke> want;
    auto units = [](int dots) { return static_cast<long>(std::lround(dots * 1016.0 / 300)); };
    for (const Stroke& s : strokes) want.push_back({units(s.x1), units(s.y1), units(s.x2), units(s.y2)});
    EXPECT_EQ(d.strokes, want) << where;
    EXPECT_EQ(d.pen_width_mm, 0.3) << where;
    EXPECT_EQ(d.pen, 0) << where << ": the pen put away at the end";
    // the pen lifts before the first stroke, the lone one and the one back,
    // and at the end; not where the polyline goes on
    EXPECT_EQ(std::count(d.mnemonics.begin(), d.mnemonics.end(), "PU"), 4) << where << ": " << page.hpgl;
  }
}

TEST(PrinterModules, TwentyThousandStrokesFitIn256KiB) {
  for (const Model& m : {model("dotmat", 5)}) {
    ModuleTestHost host(m.module, m.subdrv, m.keys);
    host.set_memory_end(0x6000);
    int w = plot_dots(host, XWID, XDPI, XMAX), h = plot_dots(host, YWID, YDPI, YMAX);
    std::vector<Stroke> strokes;
    for (int k = 0; k < 20000; k++) {
      int x = (k * 37) % (w - 20), y = (k * 53) % (h - 20);
      strokes.push_back({x, y, x + 1 + k % 17, y + k % 13});
    }
    std::string where = name(m);
    plot(host, strokes, where);
    EXPECT_LE(host.most_paragraphs(), 0x4000u) << where;
    DotBitmap dots = raster_of(m, host.output());
    long want = 0;
    for (const Stroke& s : strokes) {
      int x = m.roll ? s.y2 : s.x2, y = m.roll ? s.x2 : h - 1 - s.y2;
      want += dots.at(x, y) || dots.at(x - 1, y) || dots.at(x, y + 1) || dots.at(x - 1, y + 1);
    }
    EXPECT_EQ(want, 20000) << where << ": every stroke's end printed";
  }
}

// term draws each band from the strokes that reach it, whatever order they
// came in: sorted by band on a page of many bands, passed over on one of a
// few; strokes that cross many bands, reversed and shuffled, give the page
// the strokes in order give.
TEST(PrinterModules, ThePageDoesNotDependOnTheOrderOfTheStrokes) {
  for (const Model* m : {&model("dotmat", 0), &model("dotmat", 5), &model("inkjet", 1), &model("laser", 1)}) {
    ModuleTestHost probe(m->module, m->subdrv, m->keys);
    const int w = plot_dots(probe, XWID, XDPI, XMAX), h = plot_dots(probe, YWID, YDPI, YMAX);
    std::vector<Stroke> strokes = chart_strokes(w, h);
    for (int k = 0; k < 40; k++) strokes.push_back({(k * 37) % w, (k * 53) % h, (k * 91 + 13) % w, (k * 29 + 7) % h});
    std::vector<Stroke> reversed(strokes.rbegin(), strokes.rend()), shuffled = strokes;
    for (std::size_t i = 0; i < shuffled.size(); i++) std::swap(shuffled[i], shuffled[(i * 7919) % shuffled.size()]);
    const std::string page = plotted(*m, strokes);
    EXPECT_EQ(plotted(*m, reversed), page) << name(*m);
    EXPECT_EQ(plotted(*m, shuffled), page) << name(*m);
  }
}

// Where DOS gives memory right after the image, in the page that holds its
// last code, the HP-GL modules still keep the state they write (their
// output buffer among it) on a 4 KiB page of its own above the code, and
// give all of it back.
TEST(PrinterModules, TheStateLiesOnAPageOfItsOwnAboveTheCode) {
  constexpr uint32_t IMAGE_AT = 0x10000;  // the test host's image segment 1000h
  for (const char* module : {"penplot", "plotfile", "serplot"}) {
    ModuleTestHost host(module, 0, "");
    host.set_memory_after_image();
    plot(host, chart_strokes(400, 300), module);
    ASSERT_FALSE(host.write_segments().empty()) << module;
    const uint32_t code_end = IMAGE_AT + host.image_size();
    for (uint16_t seg : host.write_segments()) {
      EXPECT_EQ(seg % 256, 0) << module << ": segment " << seg;
      EXPECT_GE(uint32_t{seg} * 16, (code_end + 4095) / 4096 * 4096) << module;
    }
  }
}

// Every sample module writes by one rule: a write that falls short asks the
// program's err routine, and on its 0 the rest goes out, nothing twice.
TEST(PrinterModules, AShortWriteAsksTheProgramThenSendsTheRest) {
  struct Case {
    const char* module;
    int subdrv;
    const char* keys;
  };
  const Case cases[] = {{"inkjet", 0, ""}, {"laser", 1, ""}, {"laser", 2, "2"}, {"dotmat", 2, ""},
                        {"penplot", 0, ""}, {"plotfile", 1, ""}, {"serplot", 1, ""}};
  const std::vector<Stroke> strokes = chart_strokes(400, 300);
  for (const Case& c : cases) {
    std::string where = std::string(c.module) + " " + std::to_string(c.subdrv);
    std::string normal;
    {
      ModuleTestHost host(c.module, c.subdrv, c.keys);
      plot(host, strokes, where);
      normal = host.output();
      EXPECT_EQ(host.err_calls(), 0) << where;
    }
    ModuleTestHost host(c.module, c.subdrv, c.keys);
    host.set_err_answer(0);
    host.shorten_writes(3);
    plot(host, strokes, where + ", writes short");
    EXPECT_EQ(host.output(), normal) << where;
    EXPECT_EQ(host.err_calls(), 3) << where;
  }
}

TEST(PrinterModules, WritesThatFailAreTriedAgainOrGivenUpAsTheProgramSays) {
  const Model& m = model("inkjet", 0);
  const std::vector<Stroke> strokes = chart_strokes(400, 300);
  std::string normal = plotted(m, strokes);
  ASSERT_GT(normal.size(), 4096u) << "more than one buffer of output";
  {
    ModuleTestHost host(m.module, m.subdrv, m.keys);
    host.set_err_answer(0);
    host.fail_writes(3);
    plot(host, strokes, "try again");
    EXPECT_EQ(host.output(), normal);
  }
  {
    ModuleTestHost host(m.module, m.subdrv, m.keys);
    host.set_err_answer(1);
    host.fail_writes(1);
    ASSERT_EQ(host.saveadd(), 0);
    ASSERT_EQ(host.init(), 0);
    for (const Stroke& s : strokes) ASSERT_EQ(host.line(s.x1, s.y1, s.x2, s.y2), 0);
    EXPECT_LT(host.term(), 0) << "given up";
    EXPECT_TRUE(host.closed());
    EXPECT_EQ(host.paragraphs_in_use(), 0u);
  }
}

TEST(PrinterModules, APlotSmallerThanADotIsRefused) {
  for (const char* module : {"dotmat", "inkjet", "laser"}) {
    ModuleTestHost host(module, 0);
    host.set_float(YWID, 0.001f);
    ASSERT_EQ(host.saveadd(), 0) << module;
    EXPECT_LT(host.init(), 0) << module;
    EXPECT_EQ(host.opened_name(), "") << module << ": nothing opened";
  }
}

TEST(PrinterModules, AnswerTheCallsOfThePlottingContract) {
  for (const char* module : {"dotmat", "inkjet", "laser"}) {
    ModuleTestHost host(module, 1);
    EXPECT_LT(host.init(), 0) << module << ": init before saveadd";
    EXPECT_LT(host.line(0, 0, 1, 1), 0) << module << ": line before saveadd";
    EXPECT_EQ(host.plot(10, 10, 'A', 20, 0), 1) << module << ": no lettering of its own";
    ASSERT_EQ(host.saveadd(), 0) << module;
    ASSERT_EQ(host.init("OUT.PRN"), 0) << module;
    EXPECT_EQ(host.opened_name(), "OUT.PRN") << module;
    ASSERT_EQ(host.line(0, 0, 100, 100), 0) << module;
    host.set_break(true);
    EXPECT_LT(host.term(), 0) << module << ": the user stopped it";
    EXPECT_TRUE(host.closed()) << module;
    // the page is closed all the same, so that the printer is left usable
    const std::string& out = host.output();
    EXPECT_TRUE(out.size() >= 2 && (out.back() == '\x0c' || out.substr(out.size() - 2) == "\x1b" "E"))
        << module << ": ends with " << static_cast<int>(out.back());
    EXPECT_EQ(host.paragraphs_in_use(), 0u) << module;
    EXPECT_LT(host.line(0, 0, 1, 1), 0) << module << ": line after term";
  }
}

}  // namespace
}  // namespace corvid_test
