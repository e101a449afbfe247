// penplot's plot file reader on an arbitrary file; a file it takes must
// become a picture (an SVG always; a PNG, at a low resolution, unless its
// page has more pixels than a PNG may), and one it refuses must say where.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "penplot/picture/plot_picture.h"
#include "penplot/plot_file/plot_file_reader.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = fuzz::write_scratch_file("CHART.PLT", data, size);
  penplot::PlotCommands commands;
  std::string error;
  if (!penplot::read_plot_file(path, &commands, &error)) {
    if (error.rfind(path + ":", 0) != 0) std::abort();
    return 0;
  }
  // The PNG at a resolution that keeps it near a million pixels, as the SVG's
  // page tells: a huge page is the user's to ask for, not a fault.
  double png_dpi = 2;
  for (penplot::PictureFormat format : {penplot::PictureFormat::SVG, penplot::PictureFormat::PNG}) {
    penplot::PictureOptions options;
    options.format = format;
    options.dpi = png_dpi;
    std::string picture;
    penplot::PictureReport report;
    if (!penplot::make_picture(commands, options, &picture, &report, &error) && !report.too_large) std::abort();
    if (!report.too_large && picture.empty()) std::abort();
    double area = report.page.width * report.page.height;
    if (area > 0) png_dpi = std::min(2.0, std::sqrt(1e6 / area));
  }
  return 0;
}
