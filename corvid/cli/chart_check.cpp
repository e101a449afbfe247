#include "corvid/cli/chart_check.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "corvid/charts/chart_types.h"
#include "corvid/charts/plot_layout.h"
#include "corvid/commands/draw_chart.h"
#include "corvid/output/pen.h"
#include "corvid/state/chart_state.h"

namespace corvid {

namespace {

// The notice's second line, under every notice a chart shows for its data.
constexpr const char* NOTICE_KEY_LINE = "Press any key to continue";

struct Text {
  double x, y, angle;
  std::string text;
};

// Keeps the texts of a drawing on paper and counts its strokes.
class RehearsalPen : public PaperPen {
 public:
  void plot_symbol_set(const char*) override {}
  void plot_pen(double, double, int16_t pen) override { strokes_ += pen == PEN_DRAW ? 1 : 0; }
  void plot_text(double x, double y, double angle, const char* text) override {
    texts_.push_back({x, y, angle, text});
  }

  const std::vector<Text>& texts() const { return texts_; }
  int strokes() const { return strokes_; }

 private:
  std::vector<Text> texts_;
  int strokes_ = 0;
};

// Texts lettered across from x as the charts lay them out: every character
// one character width.
double text_right(const Pen& pen, const Text& t) {
  return t.x + static_cast<double>(t.text.size()) * pen.char_width();
}

bool overlap(const Pen& pen, const Text& a, const Text& b) {
  const double h = pen.char_height();
  return a.x < text_right(pen, b) && b.x < text_right(pen, a) && a.y < b.y + h && b.y < a.y + h;
}

bool any_overlap(const Pen& pen, const std::vector<Text>& texts) {
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (!texts[i].text.empty() && !texts[j].text.empty() && overlap(pen, texts[i], texts[j])) return true;
  return false;
}

}  // namespace

ChartCheck check_chart(ChartState& state, const FullSets* full, const ReportAxes* report) {
  RehearsalPen sink;
  draw_plot(sink, state, nullptr, full, report);
  ChartCheck check;
  const std::vector<Text>& texts = sink.texts();
  if (sink.strokes() == 0 && texts.size() == 2 && texts[1].text == NOTICE_KEY_LINE) {
    check.notice = texts[0].text;
    return check;
  }
  std::vector<Text> labels;
  const ChartType* type = find_chart_type(state.settings.graph_type);
  if (!type) return check;
  if (type->by_category || report) {
    // The category labels (and a report's X labels of values too) stand on
    // one line under the axis.
    const double baseline = X_LABEL_TOP - sink.char_height();
    for (const Text& t : texts)
      if (t.angle == 0 && std::fabs(t.y - baseline) < 1e-9) labels.push_back(t);
  } else if (type->slice_labels && !texts.empty()) {
    // Every text but the title, which comes last.
    labels.assign(texts.begin(), texts.end() - 1);
  }
  check.crowded = any_overlap(sink, labels);
  return check;
}

}  // namespace corvid
