// The dot-matrix module's ESC/P pages, of strokes the input makes, read back
// by the tests' ESC/P decoder: a stream it takes, dots where the strokes are.
#include <cstdlib>
#include <exception>

#include "tests/fuzz/module_streams.h"
#include "tests/support/escp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<fuzz::StreamModel> models = {
      {"dotmat", 0, "", 120, 72},  {"dotmat", 2, "", 180, 180}, {"dotmat", 4, "", 240, 216},
      {"dotmat", 5, "2\r", 360, 360},
  };
  fuzz::ModulePlot plot = fuzz::plot_from_input(models, data, size);
  const int pins = plot.model.subdrv == 0 || plot.model.subdrv == 4 ? 9 : 24;
  corvid_test::EscpPage page;
  try {
    page = corvid_test::decode_escp(plot.output, {pins, plot.model.xdpi, plot.model.ydpi});
  } catch (const std::exception&) {
    std::abort();
  }
  if (!page.reset_first || !page.form_feed_last || page.form_feeds != 1) std::abort();
  fuzz::check_raster(plot, page.dots);
  return 0;
}
