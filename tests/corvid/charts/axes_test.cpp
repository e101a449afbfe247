/*
 * Draws axes, frame and title through a PaperPen and compares the plot text it leaves, so the
 * order of strokes counts as much as their place. In that text MA moves, PA draws, and PS writes
 * text at x and y with a height and an angle. The axes start at 1.5, 1.25 inches, and each tick
 * ends with a move back to the line, from which the next draw carries on.
 */
#include "corvid/charts/axes.h"

#include <gtest/gtest.h>

#include "corvid/state/chart_state.h"
#include "tests/corvid/charts/plot_text.h"

namespace corvid {
namespace {

using corvid_test::draw_category_chart;
using corvid_test::draw_pie_chart;
using corvid_test::draw_xy_graph;

using corvid_test::plot_lines;
using corvid_test::plot_text_of;

class AxesTest : public ::testing::Test {
 protected:
  ChartState state;  // as at program start, for each test
};

TEST_F(AxesTest, XAxisTicksLabelsAndTitle) {
  // 0 to 10 by 2 on 5 inches: a tick every inch from 1.5 to 6.5.
  EXPECT_EQ(plot_text_of([&](PaperPen& pen) {
              // Each label is centred under its tick at 0.1 inch a character: "10.00" has five, so
              // it starts at 6.5 - 0.25 = 6.25.
              draw_value_axis(pen, state.settings, Axis::X, 5, AxisScale{0, 10, 2, 0.5}, "");
            }),
            "MA 1.500 1.250\n"
            "PA 1.500 1.250\nPA 1.500 1.190\nPS 1.300 1.030 0.100 0.000 \"0.00\"\nMA 1.500 1.250\n"
            "PA 2.500 1.250\nPA 2.500 1.190\nPS 2.300 1.030 0.100 0.000 \"2.00\"\nMA 2.500 1.250\n"
            "PA 3.500 1.250\nPA 3.500 1.190\nPS 3.300 1.030 0.100 0.000 \"4.00\"\nMA 3.500 1.250\n"
            "PA 4.500 1.250\nPA 4.500 1.190\nPS 4.300 1.030 0.100 0.000 \"6.00\"\nMA 4.500 1.250\n"
            "PA 5.500 1.250\nPA 5.500 1.190\nPS 5.300 1.030 0.100 0.000 \"8.00\"\nMA 5.500 1.250\n"
            "PA 6.500 1.250\nPA 6.500 1.190\nPS 6.250 1.030 0.100 0.000 \"10.00\"\nMA 6.500 1.250\n"
            "PA 6.500 1.250\n"
            "PS 4.000 0.830 0.100 0.000 \"\"\n");
}

TEST_F(AxesTest, XAxisUsesItsOwnFormatAndCentresTheTitle) {
  state.settings.x_axis.label_format = FORMAT_CURRENCY;
  state.settings.y_axis.label_format = FORMAT_SCIENTIFIC;  // must not matter here
  // A spacing that does not divide the range: the line still runs 4 inches.
  EXPECT_EQ(plot_text_of([&](PaperPen& pen) {
              // At 0.002 inch a unit, 1500 lands at 1.5 + 3 = 4.5 and 2000 at 5.5. The next tick
              // would be 3000, past the end, so the last stretch is drawn without one.
              draw_value_axis(pen, state.settings, Axis::X, 4, AxisScale{0, 2000, 1500, 0.002}, "Cost");
            }),
            "MA 1.500 1.250\n"
            "PA 1.500 1.250\nPA 1.500 1.190\nPS 1.250 1.030 0.100 0.000 \"$0.00\"\nMA 1.500 1.250\n"
            "PA 4.500 1.250\nPA 4.500 1.190\nPS 4.050 1.030 0.100 0.000 \"$1,500.00\"\n"
            "MA 4.500 1.250\n"
            "PA 5.500 1.250\n"
            "PS 3.300 0.830 0.100 0.000 \"Cost\"\n");
}

TEST_F(AxesTest, YAxisTitleStandsTwoCharactersLeftOfTheLongestLabel) {
  // The longest label, 1000.00, has 7 characters: title at 1.38 - 9 x 0.1.
  EXPECT_EQ(
      plot_text_of([&](PaperPen& pen) {
        // Labels end at x = 1.38 whatever their length: "0.00" starts at 0.98, "1000.00" at 0.68.
        // The title is turned 90 degrees and centred on the axis: its middle is 3.25, less half of
        // five characters, giving 3.0.
        draw_value_axis(pen, state.settings, Axis::Y, 4, AxisScale{0, 1000, 250, 0.004}, "Sales");
      }),
      "MA 1.500 1.250\n"
      "PA 1.500 1.250\nPA 1.440 1.250\nPS 0.980 1.200 0.100 0.000 \"0.00\"\nMA 1.500 1.250\n"
      "PA 1.500 2.250\nPA 1.440 2.250\nPS 0.780 2.200 0.100 0.000 \"250.00\"\nMA 1.500 2.250\n"
      "PA 1.500 3.250\nPA 1.440 3.250\nPS 0.780 3.200 0.100 0.000 \"500.00\"\nMA 1.500 3.250\n"
      "PA 1.500 4.250\nPA 1.440 4.250\nPS 0.780 4.200 0.100 0.000 \"750.00\"\nMA 1.500 4.250\n"
      "PA 1.500 5.250\nPA 1.440 5.250\nPS 0.680 5.200 0.100 0.000 \"1000.00\"\n"
      "MA 1.500 5.250\n"
      "PA 1.500 5.250\n"
      "PS 0.480 3.000 0.100 90.000 \"Sales\"\n");
}

TEST_F(AxesTest, QuotientJustBelowAWholeNumberStillGetsItsLastLabel) {
  // 0.3 / 0.1 is 2.9999999999999996 in doubles.
  std::vector<std::string> lines = plot_lines([&](PaperPen& pen) {
    draw_value_axis(pen, state.settings, Axis::Y, 3, AxisScale{0, 0.3, 0.1, 10}, "");
  });
  std::vector<std::string> labels;
  // Keeps only the quoted part of each text line. The axis title is written last, which is why the
  // expected list ends in an empty string.
  for (const std::string& line : lines)
    if (line.rfind("PS ", 0) == 0) labels.push_back(line.substr(line.find('"')));
  EXPECT_EQ(labels,
            (std::vector<std::string>{"\"0.00\"", "\"0.10\"", "\"0.20\"", "\"0.30\"", "\"\""}));
  // The line before the title is the final draw, and it must reach the full length: 1.25 + 3 =
  // 4.25.
  EXPECT_EQ(lines[lines.size() - 2], "PA 1.500 4.250");
}

TEST_F(AxesTest, CategoryAxisCentresEachLabelInItsSlot) {
  const char* labels[] = {"Jan", "February"};
  // Two categories on 4 inches give slots of 2 inches, with ticks at their middles, 2.5 and 4.5.
  // "February" has eight characters and starts 0.4 left of its tick.
  EXPECT_EQ(plot_text_of([&](PaperPen& pen) { draw_category_axis(pen, 4, 2, labels, "Month"); }),
            "MA 1.500 1.250\n"
            "PA 2.500 1.250\nPA 2.500 1.190\nPS 2.350 1.030 0.100 0.000 \"Jan\"\nMA 2.500 1.250\n"
            "PA 4.500 1.250\nPA 4.500 1.190\nPS 4.100 1.030 0.100 0.000 \"February\"\n"
            "MA 4.500 1.250\n"
            "PA 5.500 1.250\n"
            "PS 3.250 0.830 0.100 0.000 \"Month\"\n");
}

TEST_F(AxesTest, CategoryAxisWithoutCategoriesDrawsTheWholeLine) {
  // With a count of 0 there are no labels to read, so the array may be null. A null title is
  // written as empty text at the middle of the axis, 1.5 + 2 = 3.5.
  EXPECT_EQ(plot_text_of([&](PaperPen& pen) { draw_category_axis(pen, 4, 0, nullptr, nullptr); }),
            "MA 1.500 1.250\nPA 5.500 1.250\nPS 3.500 0.830 0.100 0.000 \"\"\n");
}

TEST_F(AxesTest, FrameAndGraphTitle) {
  copy_text(state.settings.graph_title, sizeof state.settings.graph_title, "Sales");
  EXPECT_EQ(plot_text_of([&](PaperPen& pen) {
              // Draws just the right and top sides; the axes themselves form the other two. The
              // title then stands 0.12 above the top, centred at 4.5 - 0.25 = 4.25.
              draw_plot_frame(pen, 6, 4);
              draw_graph_title(pen, state.settings, 6, 4);
            }),
            "MA 7.500 1.250\nPA 7.500 5.250\nPA 1.500 5.250\n"
            "PS 4.250 5.370 0.100 0.000 \"Sales\"\n");
}

}  // namespace
}  // namespace corvid
