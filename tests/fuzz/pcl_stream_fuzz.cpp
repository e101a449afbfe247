// The PCL pages of the laser and inkjet modules, of strokes the input makes,
// read back by the tests' PCL decoder: raster rows with dots where the
// strokes are, or HP-GL/2 that draws the very strokes, in a frame at the
// plot's place.
#include <cmath>
#include <cstdlib>
#include <exception>

#include "tests/fuzz/module_streams.h"
#include "tests/support/hpgl2_strokes.h"
#include "tests/support/pcl_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<fuzz::StreamModel> models = {
      {"laser", 0, "", 75, 75},   {"laser", 1, "", 150, 150}, {"laser", 2, "2", 300, 300},
      {"inkjet", 0, "", 150, 150}, {"inkjet", 2, "1", 180, 180},
  };
  fuzz::ModulePlot plot = fuzz::plot_from_input(models, data, size);
  corvid_test::PclPage page;
  try {
    page = corvid_test::decode_pcl(plot.output);
    if (!page.reset_first || !page.reset_last || page.form_feeds != 1) std::abort();
    if (page.top_margin != 0) std::abort();
    if (page.hpgl_entered == 0) {
      if (page.rasters_started != 1 || page.raster_at != corvid_test::PclPlace{0, 180}) std::abort();
      fuzz::check_raster(plot, page.raster);
      return 0;
    }
    if (page.rasters_started != 0 || page.frame_at != corvid_test::PclPlace{0, 180}) std::abort();
    corvid_test::Hpgl2Drawing drawing = corvid_test::decode_hpgl2(page.hpgl);
    std::vector<corvid_test::Hpgl2Stroke> want;
    auto units = [&](int dots) { return std::lround(dots * 1016.0 / plot.model.xdpi); };
    for (const fuzz::ModuleStroke& s : plot.strokes) want.push_back({units(s.x1), units(s.y1), units(s.x2), units(s.y2)});
    if (drawing.strokes != want || drawing.pen != 0) std::abort();
  } catch (const std::exception&) {
    std::abort();
  }
  return 0;
}
