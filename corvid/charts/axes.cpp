/*
 * Draws value and category axes, the plot frame and the graph title as pen strokes and text. A
 * value axis settles its label decimals and stride, then walks its ticks from the origin, and the
 * tick routines draw the axis line piece by piece as they go. The pen's position is therefore
 * shared state: an axis starts with a move to the origin, and its closing stroke continues from
 * the last tick. The Y title has to follow the ticks, because the longest label drawn sets its
 * distance from the axis.
 */
#include "corvid/charts/axes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "corvid/charts/axis_ticks.h"
#include "corvid/charts/label_format.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

namespace {

// Added to y_length without PLOT_BOTTOM, unlike the frame's heights, so it also covers the plot's
// offset from the page's origin.
constexpr double GRAPH_TITLE_RISE = 1.37;

const char* text_or_empty(const char* text) { return text ? text : ""; }

// The decimals the labels are written with.
int16_t label_digits(const AxisSettings& axis, const AxisScale& scale, const ReportAxes* report, bool from_step) {
  return report && from_step ? static_cast<int16_t>(step_digits(scale.spacing)) : axis.digits;
}

// The label of tick i. Each label is computed from its index, so rounding
// does not add up along the axis.
std::string tick_label(const AxisSettings& axis, int16_t digits, const AxisScale& scale, int i) {
  return format_label(axis.label_format, digits, i * scale.spacing + scale.lower);
}

// The widest of an axis's labels, in characters.
size_t widest_label(const AxisSettings& axis, int16_t digits, const AxisScale& scale, int n) {
  // Measures the labels at all ticks, because the stride that will drop some of them is worked out
  // from this width.
  size_t widest = 0;
  for (int i = 0; i <= n; ++i) widest = std::max(widest, tick_label(axis, digits, scale, i).size());
  return widest;
}

// The ticks of a value axis from the page's origin on it, every stride-th
// labelled; the length of the longest label drawn.
size_t draw_value_ticks(Pen& pen, const AxisSettings& axis, int16_t digits, const AxisScale& scale, int stride,
                        double origin, void (*draw_tick)(Pen&, double, const char*)) {
  // A count of -1 draws nothing and returns 0. With bounds 0 to 10, spacing 2 and scale 0.5, n is
  // 5 and the ticks stand 1 inch apart; a stride of 2 labels ticks 0, 2 and 4. The stride must not
  // be 0, as it divides the index.
  const int n = tick_count(scale);
  const double s = scale.spacing * scale.scale;
  size_t longest = 0;
  for (int i = 0; i <= n; ++i) {
    const std::string t = tick_label(axis, digits, scale, i);
    const bool labelled = i % stride == 0;
    if (labelled) longest = std::max(longest, t.size());
    draw_tick(pen, i * s + origin, labelled ? t.c_str() : nullptr);
  }
  return longest;
}

void draw_x_value_axis(Pen& pen, const AxisSettings& axis, double length, const AxisScale& scale,
                       const char* title, const ReportAxes* report) {
  const int16_t digits = label_digits(axis, scale, report, report && report->x_digits_from_step);
  // Bounds typed in reverse make the scale negative, but the room for a label is a plain distance.
  const double slot = std::fabs(scale.spacing * scale.scale);
  const int stride =
      report && report->thin_labels
          ? side_by_side_stride(slot, widest_label(axis, digits, scale, tick_count(scale)), pen.char_width())
          : 1;
  pen.plot_pen(PLOT_LEFT, PLOT_BOTTOM, PEN_MOVE);
  draw_value_ticks(pen, axis, digits, scale, stride, PLOT_LEFT, draw_x_tick);
  // The last tick can fall short of the end: bounds 0 to 10 with spacing 3 put it at 9, and this
  // stroke draws the remainder.
  pen.plot_pen(length + PLOT_LEFT, PLOT_BOTTOM, PEN_DRAW);
  draw_x_title(pen, (scale.upper - scale.lower) * scale.scale, title);
}

void draw_y_value_axis(Pen& pen, const AxisSettings& axis, double length, const AxisScale& scale,
                       const char* title, const ReportAxes* report) {
  const int16_t digits = label_digits(axis, scale, report, report && report->y_digits_from_step);
  // Labels one above the other want a line and a half each.
  const int stride = report && report->thin_labels
                         ? label_stride(std::fabs(scale.spacing * scale.scale), 1, 1.5 * pen.char_height())
                         : 1;
  pen.plot_pen(PLOT_LEFT, PLOT_BOTTOM, PEN_MOVE);
  const size_t longest = draw_value_ticks(pen, axis, digits, scale, stride, PLOT_BOTTOM, draw_y_tick);
  pen.plot_pen(PLOT_LEFT, length + PLOT_BOTTOM, PEN_DRAW);
  draw_y_title(pen, (scale.upper - scale.lower) * scale.scale, longest, title);
}

}  // namespace

// A null title becomes an empty string here, because the title routines take its length with
// strlen.
void draw_value_axis(Pen& pen, const ChartSettings& settings, Axis axis, double length, const AxisScale& scale,
                     const char* title, const ReportAxes* report) {
  if (axis == Axis::X)
    draw_x_value_axis(pen, settings.x_axis, length, scale, text_or_empty(title), report);
  else
    draw_y_value_axis(pen, settings.y_axis, length, scale, text_or_empty(title), report);
}

void draw_category_axis(Pen& pen, double length, int n, const char* const* labels, const char* title,
                        const ReportAxes* report) {
  title = text_or_empty(title);
  pen.plot_pen(PLOT_LEFT, PLOT_BOTTOM, PEN_MOVE);
  if (n >= 1 && labels) {
    int stride = 1;
    if (report && report->thin_labels) {
      size_t widest = 0;
      for (int i = 0; i < n; ++i) widest = std::max(widest, std::strlen(text_or_empty(labels[i])));
      stride = side_by_side_stride(length / n, widest, pen.char_width());
    }
    double x = PLOT_LEFT;
    for (int i = 1; i <= n; ++i) {
      // Ticks stand in the middle of equal slots. With length 5 and n = 4 they are 0.625, 1.875,
      // 3.125 and 4.375 inches from PLOT_LEFT, and the closing stroke adds the last half slot to
      // reach 5.
      x = (i - 0.5) * length / n + PLOT_LEFT;
      // A skipped label is passed as nullptr, while a missing one becomes empty text; both keep
      // their tick.
      draw_x_tick(pen, x, (i - 1) % stride == 0 ? text_or_empty(labels[i - 1]) : nullptr);
    }
    pen.plot_pen(x + 0.5 * length / n, PLOT_BOTTOM, PEN_DRAW);
  } else {
    // Without categories there is no slot to end on: the line runs the
    // whole length.
    pen.plot_pen(length + PLOT_LEFT, PLOT_BOTTOM, PEN_DRAW);
  }
  draw_x_title(pen, length, title);
}

// Draws just the right and top sides, from the lower right corner round to the upper left; the
// axis lines form the other two.
void draw_plot_frame(Pen& pen, double x_length, double y_length) {
  pen.plot_pen(x_length + PLOT_LEFT, PLOT_BOTTOM, PEN_MOVE);
  pen.plot_pen(x_length + PLOT_LEFT, y_length + PLOT_BOTTOM, PEN_DRAW);
  pen.plot_pen(PLOT_LEFT, y_length + PLOT_BOTTOM, PEN_DRAW);
}

void draw_graph_title(Pen& pen, const ChartSettings& settings, double x_length, double y_length) {
  pen.plot_text(
      x_length / 2 - static_cast<double>(std::strlen(settings.graph_title)) * pen.char_width() / 2 + PLOT_LEFT,
      y_length + GRAPH_TITLE_RISE, 0, settings.graph_title);
}

}  // namespace corvid
