// What every device-stream reader's fuzz target checks: whatever the bytes,
// the reader takes them and its drawing becomes a picture (an SVG always, a
// PNG at a low resolution unless its page has more pixels than a PNG may),
// its skipped commands each named once.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "penplot/device_streams/stream_input.h"
#include "penplot/page/page_setup.h"
#include "penplot/picture/plot_picture.h"

namespace fuzz {

inline int draw_device_stream(penplot::StreamKind kind, const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  penplot::StreamDrawing drawing;
  std::string error;
  if (!penplot::read_stream_bytes(bytes, kind, "STREAM", &drawing, &error)) std::abort();
  const auto& names = drawing.skipped.names();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (std::find(names.begin() + static_cast<long>(i) + 1, names.end(), names[i]) != names.end()) std::abort();
  penplot::DeviceSettings page;
  const bool paged = penplot::stream_page(drawing, &page);
  double png_dpi = 2;
  for (penplot::PictureFormat format : {penplot::PictureFormat::SVG, penplot::PictureFormat::PNG}) {
    penplot::PictureOptions options;
    options.format = format;
    options.dpi = png_dpi;
    options.device = paged ? &page : nullptr;
    options.pen_width = drawing.pen_width;
    std::string picture;
    penplot::PictureReport report;
    if (!penplot::make_picture(drawing.commands, options, &picture, &report, &error) && !report.too_large) std::abort();
    if (!report.too_large && picture.empty()) std::abort();
    const double area = report.page.width * report.page.height;
    if (area > 0) png_dpi = std::min(2.0, std::sqrt(1e6 / area));
  }
  return 0;
}

}  // namespace fuzz
