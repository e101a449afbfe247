#include "corvid/cli/picture_sink.h"

#include <cfloat>
#include <cmath>

#include "penplot/plot_file_reader.h"
#include "platform/pc/crt_format.h"

namespace corvid {

// The plot file holds each number as "%.3lf" writes it and penplot reads it
// back with the data files' grammar; the same two steps here give the same
// doubles, to the last bit.
bool PictureSink::as_written(double value, double* written) {
  std::string text = platform::crt_format("%.3lf", value);
  const char* end = nullptr;
  if (!platform::crt_scan_double(text.c_str(), written, &end) || *end != '\0' || std::fabs(*written) >= DBL_MAX) {
    if (refusal_.empty()) refusal_ = "not a finite number: \"" + text + "\"";
    return false;
  }
  return true;
}

bool PictureSink::on_page(double x, double y) {
  if (std::fabs(x) <= penplot::PLOT_MAX_COORDINATE && std::fabs(y) <= penplot::PLOT_MAX_COORDINATE) return true;
  if (refusal_.empty())
    refusal_ = platform::crt_format("a coordinate beyond %.0f inches: %.3f", penplot::PLOT_MAX_COORDINATE,
                                    std::fabs(x) > penplot::PLOT_MAX_COORDINATE ? x : y);
  return false;
}

void PictureSink::symbol_set(const char* name) {
  if (refusal_.empty()) commands_->symbol_set(name);
}

void PictureSink::pen(double x, double y, bool draw) {
  double wx, wy;
  if (!refusal_.empty() || !as_written(x, &wx) || !as_written(y, &wy) || !on_page(wx, wy)) return;
  if (draw)
    commands_->draw(wx, wy);
  else
    commands_->move(wx, wy);
}

void PictureSink::text(double x, double y, double size, double angle, const char* text) {
  double wx, wy, wsize, wangle;
  if (!refusal_.empty() || !as_written(x, &wx) || !as_written(y, &wy) || !as_written(size, &wsize) ||
      !as_written(angle, &wangle) || !on_page(wx, wy))
    return;
  commands_->text(wx, wy, wsize, wangle, text);
}

}  // namespace corvid
