// The HP-GL of the pen plotter, cutter and plot file modules, of strokes and
// pens the input makes, read back by the tests' HP-GL reader: every stroke
// as it was given, in the pen asked for counted round the device's pens (no
// pen on a device without pens, every pen in a plot file), the pen put away
// at the end.
#include <cstdlib>
#include <string>

#include "tests/fuzz/module_streams.h"
#include "tests/support/hpgl_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<fuzz::StreamModel> models = {
      {"penplot", 0, "", 1016, 1016},  {"penplot", 2, "", 1016, 1016}, {"penplot", 8, "2", 1016, 1016},
      {"serplot", 1, "", 1016, 1016},  {"serplot", 2, "", 1016, 1016}, {"plotfile", 0, "", 1000, 1000},
      {"plotfile", 2, "", 2540, 2540}, {"plotfile", 3, "", 1016, 1016},
  };
  fuzz::ModulePlot plot = fuzz::plot_from_input(models, data, size);
  corvid_test::HpglPlot read;
  std::string error;
  if (!corvid_test::read_hpgl(plot.output, &read, &error)) std::abort();
  const bool file = std::string(plot.model.module) == "plotfile";
  const bool pens = file || (plot.flags & 0x0800) != 0;
  // The strokes read back, segment by segment, against those sent.
  size_t k = 0;
  for (const corvid_test::HpglStroke& s : read.strokes)
    for (size_t i = 1; i < s.points.size(); ++i, ++k) {
      if (k >= plot.strokes.size()) std::abort();
      const fuzz::ModuleStroke& want = plot.strokes[k];
      if (s.points[i - 1] != corvid_test::HpglPoint{double(want.x1), double(want.y1)} ||
          s.points[i] != corvid_test::HpglPoint{double(want.x2), double(want.y2)})
        std::abort();
      const int npens = plot.npens < 1 ? 1 : plot.npens;
      if (s.pen != (pens ? 1 + (want.pen - 1) % npens : 0)) std::abort();
    }
  if (k != plot.strokes.size() || read.pen != 0 || read.pen_down) std::abort();
  if (read.ends_with_newlines != file) std::abort();
  return 0;
}
