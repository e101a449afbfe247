/*
 * Draws single ticks and axis titles, turning character counts into inches through the pen's
 * character size. A tick routine expects the pen to be on the axis line already, since its first
 * stroke draws the line up to the tick.
 */
#include "corvid/charts/axis_ticks.h"

#include <cstring>

#include "corvid/charts/plot_layout.h"

namespace corvid {

namespace {

constexpr double Y_TICK_END = 1.44;
constexpr double Y_LABEL_RIGHT = 1.38;

double text_length(const char* text) { return static_cast<double>(std::strlen(text)); }

}  // namespace

void draw_x_tick(Pen& pen, double x, const char* label) {
  pen.plot_pen(x, PLOT_BOTTOM, PEN_DRAW);
  pen.plot_pen(x, X_TICK_END, PEN_DRAW);
  if (label)
    pen.plot_text(x - text_length(label) * pen.char_width() / 2, X_LABEL_TOP - pen.char_height(), 0, label);
  // Puts the pen back on the line without drawing, so the next tick's first stroke runs along the
  // axis.
  pen.plot_pen(x, PLOT_BOTTOM, PEN_MOVE);
}

void draw_y_tick(Pen& pen, double y, const char* label) {
  pen.plot_pen(PLOT_LEFT, y, PEN_DRAW);
  pen.plot_pen(Y_TICK_END, y, PEN_DRAW);
  if (label)
    pen.plot_text(Y_LABEL_RIGHT - text_length(label) * pen.char_width(), y - pen.char_height() / 2, 0, label);
  pen.plot_pen(PLOT_LEFT, y, PEN_MOVE);
}

void draw_x_title(Pen& pen, double span, const char* title) {
  pen.plot_text(span / 2 - text_length(title) * pen.char_width() / 2 + PLOT_LEFT,
                X_LABEL_TOP - 3 * pen.char_height(), 0, title);
}

void draw_y_title(Pen& pen, double span, size_t longest_label, const char* title) {
  // The text is turned by 90 degrees, so its length along the axis is counted in character
  // heights.
  pen.plot_text(Y_LABEL_RIGHT - (static_cast<double>(longest_label) + 2) * pen.char_width(),
                span * 0.5 - text_length(title) * pen.char_height() * 0.5 + PLOT_BOTTOM, 90, title);
}

}  // namespace corvid
