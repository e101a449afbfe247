#include "corvid/charts/axes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "corvid/charts/label_format.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

namespace {

constexpr double Y_TICK_END = 1.44;
constexpr double Y_LABEL_RIGHT = 1.38;
constexpr double GRAPH_TITLE_RISE = 1.37;

const char* text_or_empty(const char* text) { return text ? text : ""; }

double text_length(const char* text) { return static_cast<double>(std::strlen(text)); }

// The decimals the labels are written with.
int16_t label_digits(const AxisSettings& axis, const AxisScale& scale, const ReportAxes* report, bool from_step) {
  return report && from_step ? static_cast<int16_t>(step_digits(scale.spacing)) : axis.digits;
}

// The widest of an axis's labels, in characters.
size_t widest_label(const AxisSettings& axis, int16_t digits, const AxisScale& scale, int n) {
  size_t widest = 0;
  for (int i = 0; i <= n; ++i)
    widest = std::max(widest, format_label(axis.label_format, digits, i * scale.spacing + scale.lower).size());
  return widest;
}

void draw_x_value_axis(Pen& pen, const AxisSettings& axis, double length, const AxisScale& scale,
                       const char* title, const ReportAxes* report) {
  const double cw = pen.char_width();
  const double ch = pen.char_height();
  const int n = tick_count(scale);
  const double s = scale.spacing * scale.scale;
  const int16_t digits = label_digits(axis, scale, report, report && report->x_digits_from_step);
  const int stride =
      report && report->thin_labels ? label_stride(std::fabs(s), widest_label(axis, digits, scale, n), cw) : 1;
  pen.plot_pen(PLOT_LEFT, PLOT_BOTTOM, PEN_MOVE);
  for (int i = 0; i <= n; ++i) {
    double x = i * s + PLOT_LEFT;
    pen.plot_pen(x, PLOT_BOTTOM, PEN_DRAW);
    pen.plot_pen(x, X_TICK_END, PEN_DRAW);
    // Each label is computed from its index, so rounding does not add up
    // along the axis.
    std::string t = format_label(axis.label_format, digits, i * scale.spacing + scale.lower);
    if (i % stride == 0) pen.plot_text(x - static_cast<double>(t.size()) * cw / 2, X_LABEL_TOP - ch, 0, t.c_str());
    pen.plot_pen(x, PLOT_BOTTOM, PEN_MOVE);
  }
  pen.plot_pen(length + PLOT_LEFT, PLOT_BOTTOM, PEN_DRAW);
  pen.plot_text((scale.upper - scale.lower) * scale.scale / 2 - text_length(title) * cw / 2 + PLOT_LEFT,
                X_LABEL_TOP - 3 * ch, 0, title);
}

void draw_y_value_axis(Pen& pen, const AxisSettings& axis, double length, const AxisScale& scale,
                       const char* title, const ReportAxes* report) {
  const double cw = pen.char_width();
  const double ch = pen.char_height();
  const int n = tick_count(scale);
  const double s = scale.spacing * scale.scale;
  const int16_t digits = label_digits(axis, scale, report, report && report->y_digits_from_step);
  // Labels one above the other want a line and a half each.
  const int stride = report && report->thin_labels ? label_stride(std::fabs(s), 1, 1.5 * ch) : 1;
  size_t longest = 0;
  pen.plot_pen(PLOT_LEFT, PLOT_BOTTOM, PEN_MOVE);
  for (int i = 0; i <= n; ++i) {
    double y = i * s + PLOT_BOTTOM;
    pen.plot_pen(PLOT_LEFT, y, PEN_DRAW);
    pen.plot_pen(Y_TICK_END, y, PEN_DRAW);
    std::string t = format_label(axis.label_format, digits, i * scale.spacing + scale.lower);
    if (i % stride != 0) t.clear();
    if (t.size() > longest) longest = t.size();
    if (i % stride == 0) pen.plot_text(Y_LABEL_RIGHT - static_cast<double>(t.size()) * cw, y - ch / 2, 0, t.c_str());
    pen.plot_pen(PLOT_LEFT, y, PEN_MOVE);
  }
  pen.plot_pen(PLOT_LEFT, length + PLOT_BOTTOM, PEN_DRAW);
  // The title reads upward, two character widths clear of the longest label.
  pen.plot_text(
      Y_LABEL_RIGHT - (static_cast<double>(longest) + 2) * cw,
      (scale.upper - scale.lower) * scale.scale * 0.5 - text_length(title) * ch * 0.5 + PLOT_BOTTOM,
      90, title);
}

}  // namespace

void draw_value_axis(Pen& pen, const ChartSettings& settings, Axis axis, double length, const AxisScale& scale,
                     const char* title, const ReportAxes* report) {
  if (axis == Axis::X)
    draw_x_value_axis(pen, settings.x_axis, length, scale, text_or_empty(title), report);
  else
    draw_y_value_axis(pen, settings.y_axis, length, scale, text_or_empty(title), report);
}

void draw_category_axis(Pen& pen, double length, int n, const char* const* labels, const char* title,
                        const ReportAxes* report) {
  const double cw = pen.char_width();
  const double ch = pen.char_height();
  title = text_or_empty(title);
  pen.plot_pen(PLOT_LEFT, PLOT_BOTTOM, PEN_MOVE);
  if (n >= 1 && labels) {
    int stride = 1;
    if (report && report->thin_labels) {
      size_t widest = 0;
      for (int i = 0; i < n; ++i) widest = std::max(widest, std::strlen(text_or_empty(labels[i])));
      stride = label_stride(length / n, widest, cw);
    }
    double x = PLOT_LEFT;
    for (int i = 1; i <= n; ++i) {
      x = (i - 0.5) * length / n + PLOT_LEFT;
      const char* label = text_or_empty(labels[i - 1]);
      pen.plot_pen(x, PLOT_BOTTOM, PEN_DRAW);
      pen.plot_pen(x, X_TICK_END, PEN_DRAW);
      if ((i - 1) % stride == 0) pen.plot_text(x - text_length(label) * cw / 2, X_LABEL_TOP - ch, 0, label);
      pen.plot_pen(x, PLOT_BOTTOM, PEN_MOVE);
    }
    pen.plot_pen(x + 0.5 * length / n, PLOT_BOTTOM, PEN_DRAW);
  } else {
    // Without categories there is no slot to end on: the line runs the
    // whole length.
    pen.plot_pen(length + PLOT_LEFT, PLOT_BOTTOM, PEN_DRAW);
  }
  pen.plot_text(length / 2 - text_length(title) * cw / 2 + PLOT_LEFT, X_LABEL_TOP - 3 * ch, 0, title);
}

void draw_plot_frame(Pen& pen, double x_length, double y_length) {
  pen.plot_pen(x_length + PLOT_LEFT, PLOT_BOTTOM, PEN_MOVE);
  pen.plot_pen(x_length + PLOT_LEFT, y_length + PLOT_BOTTOM, PEN_DRAW);
  pen.plot_pen(PLOT_LEFT, y_length + PLOT_BOTTOM, PEN_DRAW);
}

void draw_graph_title(Pen& pen, const ChartSettings& settings, double x_length, double y_length) {
  pen.plot_text(
      x_length / 2 - text_length(settings.graph_title) * pen.char_width() / 2 + PLOT_LEFT,
      y_length + GRAPH_TITLE_RISE, 0, settings.graph_title);
}

}  // namespace corvid
