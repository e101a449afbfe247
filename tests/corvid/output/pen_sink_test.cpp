// A pen sink in the plot file's place gets Plot's commands one for one: the
// same symbol set, moves, draws and texts, at the same places, so that a
// picture drawn from them is the picture of the plot file.
#include "corvid/output/pen_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/corvid/largest_xy_chart.h"
#include "corvid/commands/draw_chart.h"
#include "corvid/output/plot_device.h"
#include "platform/pc/crt_format.h"
#include "tests/support/plot_file_capture.h"

namespace {

// Each command written back as the plot file's line for it.
class LineSink : public corvid::PenSink {
 public:
  void symbol_set(const char* name) override { lines.push_back(platform::crt_format("SS \"%s\"", name)); }
  void pen(double x, double y, bool draw) override {
    lines.push_back(platform::crt_format(draw ? "PA %.3lf %.3lf" : "MA %.3lf %.3lf", x, y));
  }
  void text(double x, double y, double size, double angle, const char* text) override {
    lines.push_back(platform::crt_format("PS %.3lf %.3lf %.3lf %.3lf \"%s\"", x, y, size, angle, text));
  }
  std::vector<std::string> lines;
};

TEST(PenSink, TakesPlotsCommandsOneForOne) {
  const struct {
    const char* what;
    int16_t type;
  } charts[] = {{"largest xy", corvid::GRAPH_XY}, {"pie", corvid::GRAPH_PIE}, {"bar", corvid::GRAPH_BAR}};
  for (const auto& c : charts) {
    bench_charts::fill_largest_chart();
    if (c.type != corvid::GRAPH_XY) {
      corvid::DataSet& a = corvid::data_sets[0];
      a.kind = corvid::KIND_TEXT_NUMERIC;
      a.count = 4;
      for (int i = 0; i < 4; ++i) corvid::copy_text(a.points[i].label, sizeof a.points[i].label, "Q");
    }
    corvid::settings.graph_type = c.type;
    std::vector<std::string> file = corvid_test::dos_lines(corvid_test::plot_to_file([] { corvid::draw_plot(); }));
    LineSink sink;
    corvid::configure_sink_device(&sink);
    corvid::draw_plot();
    corvid::configure_file_device(nullptr);
    EXPECT_GT(file.size(), 20u) << c.what;
    EXPECT_EQ(sink.lines, file) << c.what;
  }
}

// Once the file's configuration is back, nothing reaches the sink.
TEST(PenSink, TheFileConfigurationLetsGoOfTheSink) {
  LineSink sink;
  corvid::configure_sink_device(&sink);
  corvid::plot_pen(1, 1, corvid::PEN_DRAW);
  corvid::configure_file_device(nullptr);
  corvid::plot_pen(2, 2, corvid::PEN_DRAW);
  corvid::plot_text(0, 0, 0, "x");
  corvid::plot_symbol_set_line("set1.sym");
  EXPECT_EQ(sink.lines, std::vector<std::string>{"PA 1.000 1.000"});
}

}  // namespace
