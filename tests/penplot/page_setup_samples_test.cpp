// Every sample device's page, turned and not, with charts that reach past
// it: whatever the pen inks stays on the page, the device's margin clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/format/drvdata.h"
#include "penplot/drawing/drawing.h"
#include "penplot/lettering/pen_trace.h"
#include "penplot/page/device_settings.h"
#include "penplot/picture/plot_picture.h"
#include "penplot/plot_file/plot_file_reader.h"
#include "platform/pc/crt_format.h"
#include "tests/penplot/png_ink.h"
#include "tests/support/temp_dir.h"

namespace penplot {
namespace {

using drivers::drvdata;

std::vector<uint8_t> module_image(const std::string& name) {
  std::ifstream in(std::string(SAMPLE_DRIVER_MODULES) + "/" + name + ".drv", std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Size {
  float x, y;
};

// A model's record as the installation routines copy it into the block: 30
// bytes of name, then xdpi, ydpi, xwid and ywid as floats and the words from
// xmax on. Found by its shape: a name of letters padded with NULs, and a
// plot size that the dots reach.
constexpr unsigned MODEL_RECORD = 58;
bool model_record_at(const std::vector<uint8_t>& image, unsigned at, Size* size) {
  if (at + MODEL_RECORD > image.size()) return false;
  unsigned length = 0;
  while (length < 30 && image[at + length] >= 0x20 && image[at + length] < 0x7f) ++length;
  if (length < 4 || length > 29) return false;
  for (unsigned k = length; k < 30; ++k)
    if (image[at + k] != 0) return false;
  const float xdpi = drivers::get_float(&image[at + 30]), ydpi = drivers::get_float(&image[at + 34]);
  const float xwid = drivers::get_float(&image[at + 38]), ywid = drivers::get_float(&image[at + 42]);
  const unsigned xmax = drivers::get_word(&image[at + 46]), ymax = drivers::get_word(&image[at + 48]);
  auto sane = [](float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; };
  if (!sane(xdpi, 50, 5000) || !sane(ydpi, 50, 5000) || !sane(xwid, 0.1f, 100) || !sane(ywid, 0.1f, 100)) return false;
  if ((xmax + 1) / xdpi + 1e-6 < xwid || (ymax + 1) / ydpi + 1e-6 < ywid) return false;
  *size = {xwid, ywid};
  return true;
}

// Every plot size the module offers: its block's own, its size table's, and
// each of its models'.
std::vector<Size> sizes_of(std::vector<uint8_t>& image, int* models) {
  drvdata block(image.data());
  std::vector<Size> sizes{{block.xwid(), block.ywid()}};
  for (unsigned at = block.sizetab(); at != 0 && at + 10 <= image.size(); at += 10) {
    if (drivers::get_word(&image[at]) == 0) break;
    sizes.push_back({drivers::get_float(&image[at + 2]), drivers::get_float(&image[at + 6])});
  }
  for (unsigned at = drivers::DRVDATA_SIZE; at + MODEL_RECORD <= image.size(); ++at) {
    Size size;
    if (model_record_at(image, at, &size)) {
      sizes.push_back(size);
      ++*models;
      at += MODEL_RECORD - 1;
    }
  }
  return sizes;
}

std::string config_of(std::vector<uint8_t> image, Size size, bool rotate) {
  drvdata block(image.data());
  block.set_xwid(size.x);
  block.set_ywid(size.y);
  block.set_flags(rotate ? block.flags() | drivers::DF_ROTATE : block.flags() & ~drivers::DF_ROTATE);
  uint8_t word[2];
  drivers::put_word(word, static_cast<uint16_t>(image.size()));
  return std::string(reinterpret_cast<char*>(word), 2) + std::string(image.begin(), image.end());
}

// A chart as large as the page, framed at its very edges, its labels
// standing out past the frame on every side.
std::string whole_page_chart(const DeviceSettings& d) {
  const double w = d.rotate ? d.ywid : d.xwid, h = d.rotate ? d.xwid : d.ywid;
  return platform::crt_format(
      "SS \"set1.sym\"\nMA 0 0\nPA %.3f 0\nPA %.3f %.3f\nPA 0 %.3f\nPA 0 0\n"
      "PS -0.400 %.3f 0.100 0.000 \"1880\"\nPS -0.400 0.000 0.100 0.000 \"2040\"\n"
      "PS %.3f %.3f 0.150 0.000 \"Title at the top\"\nPS %.3f -0.200 0.100 90.000 \"Turned\"\n",
      w, w, h, h, h - 0.05, w / 2 - 1, h + 0.05, w - 0.05);
}

PlotCommands commands_of(const std::string& text) {
  PlotCommands commands;
  std::string error;
  EXPECT_TRUE(read_plot_bytes(text, "chart.plt", &commands, &error)) << error;
  return commands;
}

// The box of the PNG's inked pixels: left, top, right, bottom in pixels
// (right and bottom one past); left is -1 when nothing is inked.
std::vector<int> inked_box(const testing::Ink& ink) {
  std::vector<int> box{-1, 0, 0, 0};
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x) {
      if (ink(x, y) == 0) continue;
      if (box[0] < 0) box = {x, y, x + 1, y + 1};
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
    }
  return box;
}

TEST(PageSetupSamples, EverySampleDevicesPageHoldsTheWholeChartInsideItsMargin) {
  const std::vector<std::string> charts = {corvid_test::read_fixture("e2e/fixtures/chart_types/pie.plt"),
                                           corvid_test::read_fixture("e2e/fixtures/chart_types/line.plt")};
  const double pen = PEN_WIDTH_MM / 25.4;
  const double dpi = 40;
  corvid_test::TempDir dir;
  int pages = 0, printers = 0, scaled = 0, models = 0;
  for (const char* module : {"penplot", "serplot", "plotfile", "dotmat", "inkjet", "laser"}) {
    std::vector<uint8_t> image = module_image(module);
    ASSERT_GE(image.size(), drivers::DRVDATA_SIZE) << module;
    for (Size size : sizes_of(image, &models))
      for (bool rotate : {false, true}) {
        dir.write("INSTALL.CNF", config_of(image, size, rotate));
        DeviceSettings device;
        std::string error;
        ASSERT_TRUE(read_device_settings(dir.file("INSTALL.CNF"), &device, &error)) << error;
        const double margin = device_margin(device);
        const std::string_view name = module;
        const bool printer = name == "dotmat" || name == "inkjet" || name == "laser";
        EXPECT_EQ(margin, printer ? PRINTER_MARGIN : 0) << module;
        std::vector<std::string> plots = charts;
        plots.push_back(whole_page_chart(device));
        for (std::size_t k = 0; k < plots.size(); ++k) {
          const std::string what = std::string(module) + " " + std::to_string(size.x) + " x " +
                                   std::to_string(size.y) + (rotate ? " turned" : "") + ", chart " +
                                   std::to_string(k);
          // The lines' centres, set on the page, keep half the pen inside.
          PlotCommands commands = commands_of(plots[k]);
          Drawing drawing;
          TraceNotes notes;
          ASSERT_TRUE(trace_plot(commands, &drawing, &notes, &error)) << error;
          Page page = page_for_device(drawing.bounds(), device, pen);
          Bounds placed;
          for (Point p : drawing.points()) placed.add(page.place(p));
          EXPECT_GE(placed.left - pen / 2, margin - 1e-9) << what;
          EXPECT_GE(placed.bottom - pen / 2, margin - 1e-9) << what;
          EXPECT_LE(placed.right + pen / 2, page.width - margin + 1e-9) << what;
          EXPECT_LE(placed.top + pen / 2, page.height - margin + 1e-9) << what;
          // A drawing that had to shrink fills the page one way, less the
          // margins, and stands in the middle of the other.
          if (page.scale < 1) {
            EXPECT_NEAR(placed.left, page.width - placed.right, 1e-9) << what;
            EXPECT_NEAR(placed.bottom, page.height - placed.top, 1e-9) << what;
            const bool fills_x = std::abs(placed.width() + pen - (page.width - 2 * margin)) < 1e-9;
            const bool fills_y = std::abs(placed.height() + pen - (page.height - 2 * margin)) < 1e-9;
            EXPECT_TRUE(fills_x || fills_y) << what;
            ++scaled;
          }

          // And the picture has ink, none of it in the margin.
          PictureOptions options;
          options.dpi = dpi;
          options.device = &device;
          std::string png;
          PictureReport report;
          ASSERT_TRUE(make_picture(commands, options, &png, &report, &error)) << error;
          const testing::Ink picture = testing::ink_of(png);
          const int w = picture.width, h = picture.height;
          std::vector<int> ink = inked_box(picture);
          ASSERT_GE(ink[0], 0) << what;
          const int clear = static_cast<int>(margin * dpi);
          EXPECT_GE(ink[0], clear) << what;
          EXPECT_GE(ink[1], clear) << what;
          EXPECT_LE(ink[2], w - clear) << what;
          EXPECT_LE(ink[3], h - clear) << what;
          ++pages;
          printers += device.printer;
        }
      }
  }
  // Every device of the sample library: a model record each, but the vector
  // files', whose block is their model.
  EXPECT_GE(models, 30) << models;
  EXPECT_GE(pages, 6 * models);
  EXPECT_GT(printers, 0);
  EXPECT_GT(scaled, 0);
}

}  // namespace
}  // namespace penplot
