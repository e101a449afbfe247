/*
 * Forwards pen commands to penplot until one is refused. The first refusal is kept and acts as a
 * latch: every later command checks it and does nothing.
 */
#include "corvid/cli/picture_sink.h"

#include "penplot/plot_file/plot_numbers.h"

namespace corvid {

bool PictureSink::as_read(double value, double* read) {
  std::string why;
  if (penplot::plot_number_as_read(value, read, &why)) return true;
  if (refusal_.empty()) refusal_ = why;
  return false;
}

bool PictureSink::on_page(double x, double y) {
  if (penplot::plot_coordinate_in_bounds(x) && penplot::plot_coordinate_in_bounds(y)) return true;
  // Reports x if it is out of bounds, otherwise y.
  if (refusal_.empty()) refusal_ = penplot::plot_coordinate_refusal(penplot::plot_coordinate_in_bounds(x) ? y : x);
  return false;
}

void PictureSink::plot_symbol_set(const char* name) {
  if (refusal_.empty()) commands_->symbol_set(name);
}

void PictureSink::select_pen(int number) {
  if (refusal_.empty()) commands_->pen(number);
}

void PictureSink::plot_pen(double x, double y, int16_t pen) {
  double rx, ry;
  // The order matters: the bounds are tested on the numbers as read back, which exist only once
  // both conversions succeeded.
  if (!refusal_.empty() || !as_read(x, &rx) || !as_read(y, &ry) || !on_page(rx, ry)) return;
  if (pen == PEN_DRAW)
    commands_->draw(rx, ry);
  else
    commands_->move(rx, ry);
}

void PictureSink::plot_text(double x, double y, double angle, const char* text) {
  double rx, ry, rsize, rangle;
  if (!refusal_.empty() || !as_read(x, &rx) || !as_read(y, &ry) || !as_read(char_height(), &rsize) ||
      !as_read(angle, &rangle) || !on_page(rx, ry))
    return;
  commands_->text(rx, ry, rsize, rangle, text);
}

}  // namespace corvid
