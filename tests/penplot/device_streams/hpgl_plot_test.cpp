// HP-GL/2 files written to the command reference, read back into what the
// plotter draws: strokes in plotter units, characters where the label's
// cells put them.
#include "penplot/device_streams/hpgl_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "penplot/device_streams/pcl_page.h"
#include "tests/penplot/device_streams/fixture_bytes.h"

namespace corvid_test {
namespace {

using penplot::HpglPoint;
using Points = std::vector<HpglPoint>;

std::string points_text(const Points& p) {
  std::string out;
  for (const HpglPoint& q : p) out += "(" + std::to_string(q.x) + "," + std::to_string(q.y) + ")";
  return out;
}

bool near(const Points& a, const Points& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].x - b[i].x) > 1e-6 || std::fabs(a[i].y - b[i].y) > 1e-6) return false;
  return true;
}

TEST(HpglPlot, FilesOfTheReferenceDrawTheirStrokes) {
  const double d45 = 1016 / std::sqrt(2.0);
  struct Case {
    const char* file;
    std::vector<Points> strokes;
  };
  const std::vector<Case> cases = {
      {"square.hpgl", {{{0, 0}, {1016, 0}, {1016, 1016}, {0, 1016}, {0, 0}}}},
      // A chord angle of 90 degrees makes the circle a square on its corners,
      // from the point on the radius to the right, counter-clockwise.
      {"circle_of_four_chords.hpgl", {{{3048, 2032}, {2032, 3048}, {1016, 2032}, {2032, 1016}, {3048, 2032}}}},
      {"arc_of_two_chords.hpgl", {{{1016, 0}, {d45, d45}, {0, 1016}}}},
      // P1 and P2 an inch apart, SC makes ten user units of them.
      {"scaled_user_units.hpgl", {{{508, 508}, {1016, 1016}, {0, 1016}}}},
      {"encoded_8bit.hpgl", {{{100, 200}, {150, 150}}}},
      {"encoded_7bit.hpgl", {{{100, 200}, {150, 150}}}},
      {"window_clip.hpgl", {{{0, 254}, {508, 254}}}},
      // Solid fill: lines a quarter millimetre apart across the rectangle.
      {"filled_rectangle.hpgl",
       {{{0, 0}, {1016, 0}}, {{0, 10}, {1016, 10}}, {{0, 20}, {1016, 20}}, {{0, 30}, {1016, 30}}}},
      // FT 3: hatching 100 plotter units apart, from the multiples of its spacing.
      {"hatched_rectangle.hpgl", {{{0, 0}, {200, 0}}, {{0, 100}, {200, 100}}}},
      // AR: the centre a step from the pen, the arc from the pen's point.
      {"relative_arc.hpgl", {{{100, 0}, {0, 100}, {-100, 0}}}},
      // RO 90: the axes turned a quarter counter-clockwise, the origin at the
      // lower right of the 10 x 7.5 inch plot PS set.
      {"rotated_90.hpgl", {{{10160, 0}, {10160, 1016}}}},
      // EW: the wedge from its centre out along 0 degrees, round a quarter
      // turn and back; AT: the arc through three points, here clockwise; XT:
      // a tick half a per cent of P2 - P1 (7620 up) each way.
      {"wedge_arc_tick.hpgl",
       {{{1000, 1000}, {1500, 1000}, {1353.5533905932737, 1353.5533905932737}, {1000, 1500}, {1000, 1000}},
        {{0, 0}, {100, 100}, {200, 0}},
        {{500, 38.1}, {500, -38.1}}}},
      // Nothing drawn in polygon mode; EP edges the polygon, closed.
      {"polygon_edged.hpgl", {{{0, 0}, {1016, 0}, {508, 1016}, {0, 0}}}},
  };
  for (const Case& c : cases) {
    const penplot::HpglPlot plot = penplot::read_hpgl(stream_fixture(c.file));
    EXPECT_TRUE(plot.faults.empty()) << c.file << ": " << plot.faults[0];
    EXPECT_TRUE(plot.skipped.names().empty()) << c.file;
    ASSERT_EQ(plot.strokes.size(), c.strokes.size()) << c.file;
    for (std::size_t i = 0; i < c.strokes.size(); ++i)
      EXPECT_TRUE(near(plot.strokes[i].points, c.strokes[i]))
          << c.file << " stroke " << i << ": " << points_text(plot.strokes[i].points);
  }
}

TEST(HpglPlot, LabelsSetTheirCharactersInCells) {
  struct Case {
    const char* file;
    std::vector<char> chars;
    Points at;
    double angle;
    double width = 101.6, height = 101.6;
  };
  // SI 0.254 cm: characters 101.6 plotter units wide and high, in cells
  // half again as wide and lines twice as high.
  const std::vector<Case> cases = {
      {"label_upward.hpgl", {'A', 'B'}, {{1000, 500}, {1000, 652.4}}, 90},
      {"label_two_lines.hpgl", {'A', 'B'}, {{0, 1000}, {0, 796.8}}, 0},
      // LO 5: the label's middle on the pen, its line 254 units long (a
      // cell and a character) and a character high.
      {"label_centred.hpgl", {'A', 'B'}, {{873, 949.2}, {1025.4, 949.2}}, 0},
      // DR and SR in per cent of P2 - P1, 1000 across and 2000 up: a run of
      // 10 and a rise of 20 units; characters 10 wide and 40 high.
      {"label_relative.hpgl", {'A'}, {{0, 0}}, std::atan2(20.0, 10.0) * 180 / std::acos(-1.0), 10, 40},
  };
  for (const Case& c : cases) {
    const penplot::HpglPlot plot = penplot::read_hpgl(stream_fixture(c.file));
    EXPECT_TRUE(plot.faults.empty()) << c.file;
    ASSERT_EQ(plot.characters.size(), c.chars.size()) << c.file;
    Points at;
    for (std::size_t i = 0; i < c.chars.size(); ++i) {
      EXPECT_EQ(plot.characters[i].c, c.chars[i]) << c.file;
      EXPECT_NEAR(plot.characters[i].angle, c.angle, 1e-9) << c.file;
      EXPECT_NEAR(plot.characters[i].width, c.width, 1e-9) << c.file;
      EXPECT_NEAR(plot.characters[i].height, c.height, 1e-9) << c.file;
      at.push_back(plot.characters[i].at);
    }
    EXPECT_TRUE(near(at, c.at)) << c.file << ": " << points_text(at);
  }
}

TEST(HpglPlot, BezierCurvesRunThroughTheirPoints) {
  // BZ from (0, 0) by (0, 100) and (100, 100) to (100, 0): x = 100 t^2 (3 - 2t),
  // y = 300 t (1 - t); its control polygon 300 units long makes 12 pieces.
  const penplot::HpglPlot plot = penplot::read_hpgl(stream_fixture("bezier.hpgl"));
  ASSERT_EQ(plot.strokes.size(), 2u);
  const Points& bz = plot.strokes[0].points;
  ASSERT_EQ(bz.size(), 13u);
  EXPECT_TRUE(near({bz[0], bz[6], bz[12]}, {{0, 0}, {50, 75}, {100, 0}})) << points_text(bz);
  EXPECT_TRUE(near({bz[3]}, {{100 * 0.0625 * 2.5, 300 * 0.25 * 0.75}})) << points_text(bz);
  // BR: the same curve, its points from where it starts.
  EXPECT_TRUE(near({plot.strokes[1].points[6], plot.strokes[1].points[12]}, {{250, 75}, {300, 0}}))
      << points_text(plot.strokes[1].points);
}

TEST(HpglPlot, LineTypesDrawTheirPatterns) {
  const penplot::HpglPlot plot = penplot::read_hpgl(stream_fixture("line_types.hpgl"));
  EXPECT_TRUE(plot.faults.empty()) << plot.faults[0];
  // LT 2 over a pattern of 1 mm (40 units): dashes of half of it; LT 4 over
  // 2 mm: a dash of 80 per cent, a gap, a dot, a gap, ten times; LT -3 fits
  // four whole patterns of 70 per cent down into 300 units; LT 0 dots the
  // line's ends; LT alone draws it whole.
  const struct {
    std::size_t stroke;
    Points points;
  } want[] = {
      {0, {{0, 0}, {20, 0}}}, {9, {{360, 0}, {380, 0}}},     {10, {{0, 100}, {64, 100}}},      {11, {{72, 100}}},
      {29, {{792, 100}}},     {30, {{0, 200}, {52.5, 200}}}, {33, {{225, 200}, {277.5, 200}}}, {34, {{0, 300}}},
      {35, {{100, 300}}},     {36, {{0, 400}, {100, 400}}},
  };
  ASSERT_EQ(plot.strokes.size(), 37u);
  for (const auto& w : want)
    EXPECT_TRUE(near(plot.strokes[w.stroke].points, w.points))
        << "stroke " << w.stroke << ": " << points_text(plot.strokes[w.stroke].points);
}

TEST(HpglPlot, PenZeroInksNothingAndAnUnknownInstructionIsNamedOnce) {
  const penplot::HpglPlot plot = penplot::read_hpgl(stream_fixture("pens_and_unknown.hpgl"));
  ASSERT_EQ(plot.strokes.size(), 3u);
  EXPECT_EQ(plot.strokes[0].pen, 1);
  EXPECT_FALSE(plot.strokes[1].inked);
  EXPECT_EQ(plot.strokes[2].pen, 2);
  EXPECT_EQ(plot.skipped.names(), std::vector<std::string>{"ZZ"});
  penplot::StreamDrawing drawing;
  penplot::hpgl_drawing(plot, &drawing);
  // A move and a draw for each inked stroke, pen 2 taken for the second.
  ASSERT_EQ(drawing.commands.size(), 5u);
  EXPECT_EQ(drawing.commands.list()[2].command, penplot::PenCommand::PEN);
  EXPECT_EQ(drawing.commands.list()[2].pen, 2);
  EXPECT_DOUBLE_EQ(drawing.commands.list()[3].x, 200 / 1016.0);
  EXPECT_EQ(drawing.skipped.names(), std::vector<std::string>{"ZZ"});
}

TEST(HpglPlot, GrammarFaultsAreToldAndTheRestIsDrawn) {
  const struct {
    const char* text;
    const char* fault;
    std::size_t strokes;
  } cases[] = {
      {"IN;SP1;PD1;PD5,5;", "at byte 7: PD takes pairs", 1},
      {"IN;SP1;PD5,5", "at byte 7: the last instruction without its ';'", 1},
      {"IN;SP1;PUx;PD5,5;", "at byte 9: a letter that begins no instruction", 1},
      {"IN;SP1;PU#;PD5,5;", "at byte 7: a parameter of PU that is not a number", 1},
      {"IN;SP1,2;PD5,5;", "at byte 3: SP takes one pen", 1},
      {"IN;LBabc", "at byte 3: a label without its terminator", 0},
      {"IN;SC0,0,0,10;SP1;PD5,5;", "at byte 3: SC with an empty range", 1},
      // A quoted name and a symbol are text, never instructions: no DR here.
      {"IN;BP1,\"DRAWING\";SMA;SP1;PD5,5;PD#;", "at byte 31: a parameter of PD that is not a number", 1},
  };
  for (const auto& c : cases) {
    const penplot::HpglPlot plot = penplot::read_hpgl(c.text);
    ASSERT_FALSE(plot.faults.empty()) << c.text;
    EXPECT_EQ(plot.faults[0], c.fault) << c.text;
    EXPECT_EQ(plot.strokes.size(), c.strokes) << c.text;
  }
}

TEST(HpglPlot, HpglTwoInsidePclDrawsInThePictureFrame) {
  const penplot::PclPage page = penplot::read_pcl(stream_fixture("hpgl2_in_pcl.pcl"));
  EXPECT_EQ(page.hpgl, "IN;SP1;PA0,0;PD1016,0;PU;");
  EXPECT_EQ(page.hpgl_entered, 1);
  penplot::StreamDrawing drawing;
  penplot::pcl_drawing(page, &drawing);
  // The frame's lower left: the logical page's left edge, half an inch up.
  ASSERT_EQ(drawing.commands.size(), 2u);
  EXPECT_NEAR(drawing.commands.list()[0].x, 0.25, 1e-9);
  EXPECT_NEAR(drawing.commands.list()[0].y, 0.5, 1e-9);
  EXPECT_NEAR(drawing.commands.list()[1].x, 1.25, 1e-9);
  EXPECT_DOUBLE_EQ(drawing.page_width, 8.5);
  EXPECT_DOUBLE_EQ(drawing.page_height, 11);

  // ESC *c0T anchors the frame at the cursor, an inch across and two down
  // from the top margin; ESC *c#X, #Y make it 2 x 1 inches: the origin is
  // its lower left, three and a half inches under the page's top.
  penplot::StreamDrawing framed;
  penplot::pcl_drawing(penplot::read_pcl(stream_fixture("hpgl2_in_a_frame.pcl")), &framed);
  ASSERT_EQ(framed.commands.size(), 2u);
  EXPECT_NEAR(framed.commands.list()[0].x, 1.25, 1e-9);
  EXPECT_NEAR(framed.commands.list()[0].y, 7.5, 1e-9);
  EXPECT_NEAR(framed.commands.list()[1].x, 2.25, 1e-9);
}

}  // namespace
}  // namespace corvid_test
