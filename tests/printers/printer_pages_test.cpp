// A plot file printed through each printer model with penplot --device, the
// printer's stream read back, held against penplot's own PNG of the same
// plot at the model's resolution: every dot of the one lies within a dot of
// ink in the other, both ways, and nothing lies outside the plot size.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/printers/module_test_host.h"
#include "tests/support/escp_decoder.h"
#include "tests/support/hpgl2_strokes.h"
#include "tests/support/pcl_decoder.h"
#include "tests/support/temp_dir.h"

namespace corvid_test {
namespace {

constexpr unsigned FLAGS = 0, XDPI = 140, YDPI = 144, XWID = 148, YWID = 152, XMAX = 156, YMAX = 158;

enum class Stream { ESCP9, ESCP24, RASTER, HPGL };

constexpr double TOLERANCE = 2.0;

struct Model {
  const char* module;
  int subdrv;
  const char* keys;
  Stream stream;
};

struct Variant {
  const char* what;
  bool rotate;
  float xwid, ywid;  // 0: as installed
};

struct Case {
  Model model;
  const char* chart;  // under the tests' fixtures
  Variant variant;
};

const char* const SHAPES = "penplot/fixtures/shapes.plt";
const char* const XY = "printers/fixtures/xy_chart.plt";

const Model DOT9{"dotmat", 0, "", Stream::ESCP9}, DOT9W{"dotmat", 1, "", Stream::ESCP9},
    DOT24{"dotmat", 2, "", Stream::ESCP24}, DOT24W{"dotmat", 3, "", Stream::ESCP24},
    DOT9D{"dotmat", 4, "", Stream::ESCP9}, DOT360{"dotmat", 5, "2\r", Stream::ESCP24},
    INK150{"inkjet", 0, "", Stream::RASTER}, INK300{"inkjet", 1, "", Stream::RASTER},
    COL4{"inkjet", 2, "1", Stream::RASTER}, COL6{"inkjet", 3, "2", Stream::RASTER},
    PORT{"inkjet", 4, "", Stream::RASTER}, WIDE{"inkjet", 5, "1", Stream::RASTER},
    L75{"laser", 0, "", Stream::RASTER}, L150{"laser", 1, "", Stream::RASTER},
    L300{"laser", 2, "2", Stream::HPGL}, LEGAL{"laser", 3, "", Stream::HPGL}, LED{"laser", 4, "", Stream::HPGL},
    A4{"laser", 5, "", Stream::HPGL};

const Variant PLAIN{"plain", false, 0, 0}, TURNED{"turned", true, 0, 0}, FITTED{"fitted into 4 x 3 in", false, 4, 3};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Gray {
  int width = 0, height = 0;
  std::vector<uint8_t> px;
  // Half a pixel inked: ink the printer must have printed.
  bool ink(int x, int y) const { return px[static_cast<size_t>(y) * width + x] < 128; }
  // A quarter: enough for a printed dot to sit on, as a pen finer than a
  // pixel on a pixel's edge leaves two pale ones.
  bool touched(int x, int y) const { return px[static_cast<size_t>(y) * width + x] < 192; }
};

Gray read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Gray g;
  if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("cannot read " + path);
  image.format = PNG_FORMAT_GRAY;
  g.width = static_cast<int>(image.width);
  g.height = static_cast<int>(image.height);
  g.px.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, g.px.data(), 0, nullptr)) throw std::runtime_error("bad PNG " + path);
  return g;
}

// The HP-GL/2 strokes drawn at the model's dots, each point of a stroke the
// pen's square.
DotBitmap draw_hpgl(const Hpgl2Drawing& d, int dpi, int rows) {
  DotBitmap out;
  int pen = std::max(1, dpi * 3 / 254);
  for (const Hpgl2Stroke& s : d.strokes) {
    double x1 = s.x1 * dpi / 1016.0, y1 = s.y1 * dpi / 1016.0, x2 = s.x2 * dpi / 1016.0, y2 = s.y2 * dpi / 1016.0;
    int n = static_cast<int>(std::ceil(std::max(std::abs(x2 - x1), std::abs(y2 - y1)) * 2)) + 1;
    for (int k = 0; k <= n; k++) {
      int cx = static_cast<int>(std::lround(x1 + (x2 - x1) * k / n)),
          cy = rows - 1 - static_cast<int>(std::lround(y1 + (y2 - y1) * k / n));
      // a dot numbered where it begins: an even pen's extra dot to the left
      // and, rows counting down, below
      for (int dy = -(pen - 1) / 2; dy <= pen / 2; dy++)
        for (int dx = -pen / 2; dx <= (pen - 1) / 2; dx++)
          if (cx + dx >= 0 && cy + dy >= 0) out.set(cx + dx, cy + dy);
    }
  }
  return out;
}

class PrinterPages : public ::testing::TestWithParam<Case> {};

TEST_P(PrinterPages, MatchPenplotsOwnPicture) {
  const Case& c = GetParam();
  std::string where = std::string(c.model.module) + " sub-driver " + std::to_string(c.model.subdrv) + ", " +
                      c.chart + ", " + c.variant.what;
  TempDir dir;
  ModuleTestHost host(c.model.module, c.model.subdrv, c.model.keys);
  if (c.variant.rotate) host.set_word(FLAGS, host.get_word(FLAGS) | 0x0080);
  if (c.variant.xwid > 0) {
    host.set_float(XWID, c.variant.xwid);
    host.set_float(YWID, c.variant.ywid);
  } else if (c.model.module == std::string("inkjet") && c.model.subdrv == 5) {
    host.set_float(XWID, 12);  // a sheet off the roll, not the whole roll
    host.set_float(YWID, 9);
  }
  int xdpi = static_cast<int>(host.get_float(XDPI)), ydpi = static_cast<int>(host.get_float(YDPI));
  int cols = std::min<int>(static_cast<int>(std::lround(host.get_float(XWID) * xdpi)), host.get_word(XMAX) + 1);
  int rows = std::min<int>(static_cast<int>(std::lround(host.get_float(YWID) * ydpi)), host.get_word(YMAX) + 1);
  std::string cnf = dir.path() + "/PRINTER.CNF", prn = dir.path() + "/out.prn", png = dir.path() + "/ref.png";
  std::ofstream(cnf, std::ios::binary) << host.config_file();
  std::string chart = std::string(TEST_FIXTURES_DIR) + "/" + c.chart;
  int dpi = std::max(xdpi, ydpi);
  std::string run = std::string(PENPLOT_PROGRAM) + " '" + chart + "' --device '" + cnf + "' --port 'LPT1=" + prn + "'";
  ASSERT_EQ(std::system(run.c_str()), 0) << where << ": " << run;
  std::string ref = std::string(PENPLOT_PROGRAM) + " '" + chart + "' -c '" + cnf + "' -d " + std::to_string(dpi) +
                    " -o '" + png + "'";
  ASSERT_EQ(std::system(ref.c_str()), 0) << where << ": " << ref;

  std::string out = read_file(prn);
  DotBitmap dots;
  switch (c.model.stream) {
    case Stream::ESCP9: dots = decode_escp(out, {9, xdpi, ydpi}).dots; break;
    case Stream::ESCP24: dots = decode_escp(out, {24, xdpi, ydpi}).dots; break;
    case Stream::RASTER: dots = decode_pcl(out).raster; break;
    case Stream::HPGL: {
      Hpgl2Drawing d = decode_hpgl2(decode_pcl(out).hpgl);
      for (const Hpgl2Stroke& s : d.strokes)
        for (long u : {s.x1, s.x2, s.y1, s.y2})
          ASSERT_GE(u, 0) << where << ": a stroke left of or below the plot";
      for (const Hpgl2Stroke& s : d.strokes) {
        ASSERT_LE(std::lround(std::max(s.x1, s.x2) * xdpi / 1016.0), cols) << where << ": a stroke past the plot's width";
        ASSERT_LE(std::lround(std::max(s.y1, s.y2) * ydpi / 1016.0), rows) << where << ": a stroke past the plot's height";
      }
      dots = draw_hpgl(d, xdpi, rows);
      break;
    }
  }
  bool roll = c.model.module == std::string("inkjet") && c.model.subdrv == 5;
  // The roll carries the plot's Y across it: turned back for the comparison.
  auto printed = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < cols && y < rows && (roll ? dots.at(rows - 1 - y, x) : dots.at(x, y));
  };
  // HP-GL/2 strokes are checked above; the pen drawn round them may pass
  // the plot's edge as a printer's own would.
  if (c.model.stream != Stream::HPGL) {
    EXPECT_LE(roll ? dots.height() : dots.width(), cols) << where << ": dots past the plot's width";
    EXPECT_LE(roll ? dots.width() : dots.height(), rows) << where << ": dots past the plot's height";
  }

  // Each printed dot (its middle half a dot past its number) has some of
  // penplot's ink within TOLERANCE dots along each axis, and each inked pixel
  // a printed dot: one dot, past the half dot by which the two grids sit
  // apart and the half dot a pen's whole dots leave against its width.
  Gray g = read_png(png);
  const double sx = double(xdpi) / dpi, sy = double(ydpi) / dpi;  // printer dots a pixel
  auto touched = [&](int px, int py) {
    return px >= 0 && py >= 0 && px < g.width && py < g.height && g.touched(px, py);
  };
  long printed_dots = 0, ink_dots = 0, stray = 0, missed = 0;
  for (int y = 0; y < rows; y++)
    for (int x = 0; x < cols; x++) {
      if (!printed(x, y)) continue;
      printed_dots++;
      bool found = false;
      // pixels whose middles lie within 1.5 dots of this dot's middle
      for (int py = static_cast<int>(std::floor((y - TOLERANCE) / sy - 1)); py <= (y + 1 + TOLERANCE) / sy && !found; py++)
        for (int px = static_cast<int>(std::floor((x - TOLERANCE) / sx - 1)); px <= (x + 1 + TOLERANCE) / sx && !found;
             px++)
          if (touched(px, py) && std::abs((px + 0.5) * sx - (x + 0.5)) <= TOLERANCE &&
              std::abs((py + 0.5) * sy - (y + 0.5)) <= TOLERANCE)
            found = true;
      if (!found && ++stray <= 3) ADD_FAILURE() << where << ": a dot at " << x << ", " << y << " with no ink of penplot's near";
    }
  for (int py = 0; py < g.height; py++)
    for (int px = 0; px < g.width; px++) {
      if (!g.ink(px, py)) continue;
      ink_dots++;
      double cx = (px + 0.5) * sx, cy = (py + 0.5) * sy;
      if (cx >= cols + 1 || cy >= rows + 1) {
        if (++missed <= 3) ADD_FAILURE() << where << ": penplot's ink at " << px << ", " << py << " outside the plot";
        continue;
      }
      bool found = false;
      for (int y = static_cast<int>(std::ceil(cy - 0.5 - TOLERANCE)); y <= cy - 0.5 + TOLERANCE && !found; y++)
        for (int x = static_cast<int>(std::ceil(cx - 0.5 - TOLERANCE)); x <= cx - 0.5 + TOLERANCE && !found; x++)
          found = printed(x, y);
      if (!found && ++missed <= 3)
        ADD_FAILURE() << where << ": penplot's ink at pixel " << px << ", " << py << " with no dot near";
    }
  EXPECT_GT(ink_dots, 300) << where << ": the chart drew next to nothing";
  EXPECT_EQ(stray, 0) << where << " (" << printed_dots << " dots)";
  EXPECT_EQ(missed, 0) << where << " (" << ink_dots << " ink)";
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const Model& m : {DOT9, DOT9W, DOT24, DOT24W, DOT9D, DOT360, INK150, INK300, COL4, COL6, PORT, WIDE, L75, L150,
                         L300, LEGAL, LED, A4})
    all.push_back({m, SHAPES, PLAIN});
  for (const Model& m : {DOT9, DOT24, L150, L300, INK300}) {
    all.push_back({m, XY, PLAIN});
    all.push_back({m, XY, TURNED});
    all.push_back({m, XY, FITTED});
  }
  return all;
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  std::string chart = c.chart == SHAPES ? "shapes" : "xy";
  std::string variant = c.variant.rotate ? "turned" : c.variant.xwid > 0 ? "fitted" : "plain";
  return std::string(c.model.module) + std::to_string(c.model.subdrv) + "_" + chart + "_" + variant;
}

INSTANTIATE_TEST_SUITE_P(EveryModel, PrinterPages, ::testing::ValuesIn(cases()), case_name);

}  // namespace
}  // namespace corvid_test
