// penplot --device ... --preview for every sample model, plotter and
// printer: the module's output read back by penplot's readers, drawn on the
// device's plot size, holds the same ink as penplot's own picture of the
// plot file for that device, within a dot each way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/printers/module_test_host.h"
#include "tests/support/ink_picture.h"
#include "tests/support/temp_dir.h"

namespace corvid_test {
namespace {

constexpr unsigned XDPI = 140, YDPI = 144;

struct Model {
  const char* module;
  int subdrv;
  const char* keys;
};

const Model MODELS[] = {
    {"penplot", 0, ""},  {"penplot", 1, ""},  {"penplot", 2, ""},  {"penplot", 3, ""},   {"penplot", 4, ""},
    {"penplot", 5, ""},  {"penplot", 6, ""},  {"penplot", 7, "1"}, {"penplot", 8, "1"},  {"penplot", 9, ""},
    {"serplot", 0, ""},  {"serplot", 1, ""},  {"serplot", 2, ""},  {"serplot", 3, ""},   {"plotfile", 0, ""},
    {"plotfile", 1, ""}, {"plotfile", 2, ""}, {"plotfile", 3, ""}, {"dotmat", 0, ""},    {"dotmat", 1, ""},
    {"dotmat", 2, ""},   {"dotmat", 3, ""},   {"dotmat", 4, ""},   {"dotmat", 5, "2\r"}, {"inkjet", 0, ""},
    {"inkjet", 1, ""},   {"inkjet", 2, "1"},  {"inkjet", 3, "2"},  {"inkjet", 4, ""},    {"inkjet", 5, "1"},
    {"laser", 0, ""},    {"laser", 1, ""},    {"laser", 2, "2"},   {"laser", 3, ""},     {"laser", 4, ""},
    {"laser", 5, ""},
};

class DevicePreviews : public ::testing::TestWithParam<Model> {};

TEST_P(DevicePreviews, HoldPenplotsOwnPictureWithinADot) {
  const Model& m = GetParam();
  const std::string where = std::string(m.module) + " sub-driver " + std::to_string(m.subdrv);
  TempDir dir;
  ModuleTestHost host(m.module, m.subdrv, m.keys);
  // A printer's picture at its own dots; a plotter's at 200 an inch, where
  // one of its 1016ths is well inside a pixel.
  const int device_dpi = static_cast<int>(std::max(host.get_float(XDPI), host.get_float(YDPI)));
  const int dpi = device_dpi > 720 ? 200 : device_dpi;
  const std::string cnf = dir.file("DEVICE.CNF"), preview = dir.file("preview.png"), own = dir.file("own.png");
  std::ofstream(cnf, std::ios::binary) << host.config_file();
  const std::string chart = std::string(TEST_FIXTURES_DIR) + "/penplot/fixtures/shapes.plt";
  const std::string d = " -d " + std::to_string(dpi);
  const std::string run_preview =
      std::string(PENPLOT_PROGRAM) + " '" + chart + "' --device '" + cnf + "' --preview '" + preview + "'" + d;
  const std::string run_own = std::string(PENPLOT_PROGRAM) + " '" + chart + "' -c '" + cnf + "' -o '" + own + "'" + d;
  ASSERT_EQ(std::system(run_preview.c_str()), 0) << where << ": " << run_preview;
  ASSERT_EQ(std::system(run_own.c_str()), 0) << where << ": " << run_own;
  const InkPicture a = read_ink_picture(preview), b = read_ink_picture(own);
  ASSERT_EQ(a.width, b.width) << where;
  ASSERT_EQ(a.height, b.height) << where;
  // A dot of the device, and the pixel by which the two grids sit apart.
  const int reach = 1 + static_cast<int>(std::ceil(static_cast<double>(dpi) / device_dpi));
  for (const auto& [from, to, what] : {std::tuple{&a, &b, "the preview's"}, std::tuple{&b, &a, "penplot's own"}}) {
    const InkMismatch miss = ink_without_ink_near(*from, *to, reach);
    EXPECT_GT(miss.inked, 300) << where << ": " << what << " picture drew next to nothing";
    EXPECT_EQ(miss.lonely, 0) << where << ": " << what << " ink at " << miss.x << ", " << miss.y
                              << " with none of the other's near (" << miss.inked << " inked)";
  }
}

INSTANTIATE_TEST_SUITE_P(EverySampleModel, DevicePreviews, ::testing::ValuesIn(MODELS),
                         [](const ::testing::TestParamInfo<Model>& info) {
                           return std::string(info.param.module) + std::to_string(info.param.subdrv);
                         });

}  // namespace
}  // namespace corvid_test
