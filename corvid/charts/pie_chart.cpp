#include "corvid/charts/pie_chart.h"

#include <cmath>
#include <cstring>

#include "corvid/charts/series_style.h"
#include "corvid/output/pen.h"
#include "corvid/output/screen_pen.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/graphics_page.h"

namespace corvid {

namespace {

constexpr double DEGREE = 0.0174533;
constexpr double FULL_TURN = 6.28318;
constexpr double HALF_TURN = 3.14159;
constexpr double LABEL_GAP = 0.1;
// The screen's centre pixel (319.5, 99.5) in inches.
constexpr double SCREEN_CENTRE_X = (platform::GraphicsPage::WIDTH - 1) / 2.0 / SCREEN_X_PIXELS_PER_INCH;
constexpr double SCREEN_CENTRE_Y = (platform::GraphicsPage::HEIGHT - 1) / 2.0 / SCREEN_Y_PIXELS_PER_INCH;
constexpr double FILE_CENTRE_X = 4.0;
constexpr double FILE_CENTRE_Y = 5.5;

// A missing value (NaN, which only a CSV file read for a drawing brings)
// is no slice at all.
bool missing(const DataPoint& p) { return std::isnan(p.y); }

double sum_of_set_a(const DataSet& a) {
  double total = 0;
  for (int i = 0; i < points_held(a); ++i)
    if (!missing(a.points[i])) total += a.points[i].y;
  return total;
}

// Values that cancel, or overflow in the sum, leave angles and percentages
// that are no numbers; such a set cannot be cut into slices.
bool every_slice_defined(const DataSet& a, double total) {
  if (!std::isfinite(total) || total == 0) return false;
  double cumulative = 0;
  for (int i = 0; i < points_held(a); ++i) {
    if (missing(a.points[i])) continue;
    cumulative += a.points[i].y;
    if (!std::isfinite(cumulative * FULL_TURN / total)) return false;
    if (!std::isfinite(a.points[i].y / total * 100.0)) return false;
  }
  return true;
}

}  // namespace

void draw_pie_circle(Pen& pen, double r, double cx, double cy) {
  pen.plot_pen(cx + r, cy, PEN_MOVE);
  for (int d = 0; d <= 360; d += 8) {
    double t = d * DEGREE;
    pen.plot_pen(cx + r * std::cos(t), cy + r * std::sin(t), PEN_DRAW);
  }
}

void draw_pie_slice(Pen& pen, double& pie_last_angle, double r, double cx, double cy, double total,
                    double cumulative, const std::string& text) {
  double a = cumulative * FULL_TURN / total;
  pen.plot_pen(cx, cy, PEN_MOVE);
  pen.plot_pen(cx + r * std::cos(a), cy + r * std::sin(a), PEN_DRAW);

  double m = (a + pie_last_angle) / 2;
  double lx = cx + (r + LABEL_GAP) * std::cos(m);
  double ly = cy + (r + LABEL_GAP) * std::sin(m);
  // Labels at the sides are centred on their point, at the top they stand on
  // it, at the bottom they hang below it.
  if (m < HALF_TURN)
    ly = ly - std::fabs(0.5 * std::cos(m)) * pen.char_height();
  else
    ly = ly - (std::fabs(0.5 * std::sin(m)) + 0.5) * pen.char_height();
  // Labels on the left end at their point so they stay off the circle.
  if (lx < cx) lx = lx - static_cast<double>(text.size()) * pen.char_width();
  pen.plot_text(lx, ly, 0, text.c_str());

  pie_last_angle = cumulative >= total ? 0 : a;
}

void draw_pie_slices(Pen& pen, const DataSet& a, double& pie_last_angle, double r, double cx, double cy) {
  double total = sum_of_set_a(a);

  pen.plot_pen(cx, cy, PEN_MOVE);
  pen.plot_pen(cx + r, cy, PEN_DRAW);

  double cumulative = 0;
  for (int i = 0; i < points_held(a); ++i) {
    if (missing(a.points[i])) continue;
    double y = a.points[i].y;
    cumulative = cumulative + y;
    // Only Text-Numeric points carry a label; the slots of a Numeric-Numeric
    // set may still hold labels of an earlier entry.
    std::string text = a.kind == KIND_TEXT_NUMERIC ? a.points[i].label : "";
    text += platform::crt_format("(%.1lf%%)", y / total * 100.0);
    draw_pie_slice(pen, pie_last_angle, r, cx, cy, total, cumulative, text);
  }
}

AfterDrawing draw_pie_chart(const ChartContext& chart) {
  Pen& pen = chart.pen;
  const ChartSettings& settings = chart.state.settings;
  const DataSet& a = chart.state.data_sets[0];
  // The notice waits for its own key, even inside a plot file and before the
  // key View waits for.
  if (points_held(a) == 0) {
    show_chart_notice(pen, "No data available in Data Set A...");
    return AfterDrawing::WaitForKey;
  }
  if (!every_slice_defined(a, sum_of_set_a(a))) {
    show_chart_notice(pen, sum_of_set_a(a) == 0 ? "Data Set A adds up to zero..."
                                          : "Data Set A has no usable total...");
    return AfterDrawing::WaitForKey;
  }

  double r = chart.pie_diameter / 2;
  double cx = FILE_CENTRE_X;
  double cy = FILE_CENTRE_Y;
  if (pen.target() == TARGET_SCREEN) {
    cx = SCREEN_CENTRE_X;
    cy = SCREEN_CENTRE_Y - 3 * pen.char_height();
  }
  {
    // The circle and the slices are set A's, in its pen; their labels and
    // the title the frame's.
    SetPen in_pen(pen, chart.style, 0);
    draw_pie_circle(in_pen, r, cx, cy);
    draw_pie_slices(in_pen, a, chart.pie_last_angle, r, cx, cy);
  }

  double title_width =
      static_cast<double>(std::strlen(settings.graph_title)) * pen.char_width();
  pen.plot_text(cx - title_width / 2, cy + r + 5 * pen.char_height() + 0.1, 0, settings.graph_title);
  return AfterDrawing::Done;
}

}  // namespace corvid
