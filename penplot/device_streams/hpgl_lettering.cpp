// LB and CP: characters set along the label's direction, each in a cell
// half again as wide as the character and twice as high, from the label's
// origin; CR, LF and BS move in those cells as on a typewriter.
#include <cmath>
#include <numbers>

#include "penplot/device_streams/hpgl_plotter.h"

namespace penplot {

namespace {

constexpr double UNITS_PER_CM = HPGL_UNITS_PER_INCH / 2.54;

}  // namespace

double HpglPlotter::label_angle() const {
  double run = lettering_.run, rise = lettering_.rise;
  if (lettering_.relative_direction) {
    run *= p2_.x - p1_.x;
    rise *= p2_.y - p1_.y;
  }
  if (run == 0 && rise == 0) return 0;
  return std::atan2(rise, run) * 180 / std::numbers::pi;
}

void HpglPlotter::label_size(double* width, double* height) const {
  if (lettering_.relative_size) {
    *width = lettering_.rel_width / 100 * (p2_.x - p1_.x);
    *height = lettering_.rel_height / 100 * (p2_.y - p1_.y);
  } else {
    *width = lettering_.width_cm * UNITS_PER_CM;
    *height = lettering_.height_cm * UNITS_PER_CM;
  }
  // Mirrored lettering is drawn the right way round.
  *width = std::fabs(*width);
  *height = std::fabs(*height);
}

void HpglPlotter::label(const HpglInstruction& in) {
  end_stroke();
  HpglLabel record;
  record.pen = pen_;
  record.at = at_;
  record.text = in.text;
  record.run = lettering_.run;
  record.rise = lettering_.rise;
  record.width = lettering_.size_given ? lettering_.given_width : 0;
  record.height = lettering_.size_given ? lettering_.given_height : 0;
  plot_->labels.push_back(record);

  double w, h;
  label_size(&w, &h);
  const double a = label_angle() * std::numbers::pi / 180;
  const HpglPoint along = {std::cos(a), std::sin(a)}, down = {std::sin(a), -std::cos(a)};
  const double cell = 1.5 * w * (1 + lettering_.extra_space), line = 2 * h * (1 + lettering_.extra_lines);

  // The origin LO names moves the label's first line off the pen's point.
  int origin = lettering_.origin > 10 ? lettering_.origin - 10 : lettering_.origin;
  if (origin < 1 || origin > 9) origin = 1;
  std::size_t first_line = in.text.find_first_of("\r\n");
  if (first_line == std::string::npos) first_line = in.text.size();
  const double length = first_line == 0 ? 0 : (first_line - 1) * cell + w;
  const double back = origin >= 7 ? length : origin >= 4 ? length / 2 : 0;
  const double drop = (origin - 1) % 3 == 2 ? h : (origin - 1) % 3 == 1 ? h / 2 : 0;
  HpglPoint pos = {at_.x - along.x * back + down.x * drop, at_.y - along.y * back + down.y * drop};
  HpglPoint line_start = pos;

  for (char c : in.text) {
    if (c == '\r') {
      pos = line_start;
    } else if (c == '\n') {
      line_start = {line_start.x + down.x * line, line_start.y + down.y * line};
      pos = {pos.x + down.x * line, pos.y + down.y * line};
    } else if (c == '\b') {
      pos = {pos.x - along.x * cell, pos.y - along.y * cell};
    } else if (static_cast<unsigned char>(c) >= ' ') {
      if (c != ' ' && !polygon_mode_) {
        plot_->characters.push_back(
            {pen_, inked_, c, on_paper(pos), label_angle() + rotation_, w, h, plot_->strokes.size()});
      }
      pos = {pos.x + along.x * cell, pos.y + along.y * cell};
    }
  }
  at_ = pos;
  label_start_ = line_start;
}

void HpglPlotter::character_plot(const HpglInstruction& in) {
  double w, h;
  label_size(&w, &h);
  const double a = label_angle() * std::numbers::pi / 180;
  const HpglPoint along = {std::cos(a), std::sin(a)}, down = {std::sin(a), -std::cos(a)};
  const double cell = 1.5 * w * (1 + lettering_.extra_space), line = 2 * h * (1 + lettering_.extra_lines);
  end_stroke();
  if (in.numbers.empty()) {
    // A carriage return and a line feed.
    at_ = {label_start_.x + down.x * line, label_start_.y + down.y * line};
    label_start_ = at_;
    return;
  }
  const double spaces = in.numbers[0], lines = in.numbers.size() > 1 ? in.numbers[1] : 0;
  at_ = {at_.x + along.x * cell * spaces - down.x * line * lines,
         at_.y + along.y * cell * spaces - down.y * line * lines};
}

}  // namespace penplot
