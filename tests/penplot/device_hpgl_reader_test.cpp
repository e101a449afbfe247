// The HP-GL reader, penplot's own held strict, is the yardstick of the
// vector modules' tests, so it is held to what a plotter does with the
// commands.
#include "tests/support/hpgl_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvid_test {
namespace {

using Points = std::vector<HpglPoint>;

// A stroke begins where the pen stood when it went down, so PU0,0;PD100,200 already gives two
// points, and a PD without coordinates gives a single one. Moves with the pen up leave no stroke.
// Changing pens while the pen is down splits the line: after SP3 the second stroke starts again at
// 20,20, the last point of the first.
TEST(HpglReader, StrokesAreWhatThePenDrewDown) {
  struct Case {
    const char* text;
    std::vector<Points> strokes;
    // One pen for each entry of strokes, in the same order; the loop below indexes both with the
    // same i, so a shorter list would be read past its end.
    std::vector<int> pens;
  };
  const Case cases[] = {
      {"IN;SP1;PU0,0;PD100,200;PD300,200;PU;SP0;", {{{0, 0}, {100, 200}, {300, 200}}}, {1}},
      {"IN;SP1;PU0,0;PD1,1;PU5,5;PD6,6;", {{{0, 0}, {1, 1}}, {{5, 5}, {6, 6}}}, {1, 1}},
      {"IN;SP2;PU10,10;PD20,10,20,20;SP3;PD30,30;", {{{10, 10}, {20, 10}, {20, 20}}, {{20, 20}, {30, 30}}}, {2, 3}},
      {"IN;PU1,1;PU2,2;", {}, {}},
      {"IN;SP1;PU7,7;PD;PU;", {{{7, 7}}}, {1}},  // a dot
      {"IN;\r\nSP1;\r\nPU0,0;\r\nPD5,0;\r\n", {{{0, 0}, {5, 0}}}, {1}},
      {"IN;SP1;PA0,0;PD;PA4,4;", {{{0, 0}, {4, 4}}}, {1}},
  };
  for (const Case& c : cases) {
    HpglPlot plot;
    std::string error;
    ASSERT_TRUE(read_hpgl(c.text, &plot, &error)) << c.text << ": " << error;
    // Must stop the test on a mismatch, since the loop indexes plot.strokes by the expected count.
    ASSERT_EQ(plot.strokes.size(), c.strokes.size()) << c.text;
    for (std::size_t i = 0; i < c.strokes.size(); ++i) {
      EXPECT_EQ(plot.strokes[i].points, c.strokes[i]) << c.text << " stroke " << i;
      EXPECT_EQ(plot.strokes[i].pen, c.pens[i]) << c.text << " stroke " << i;
    }
  }
}

TEST(HpglReader, LabelsVelocityAndTheEndState) {
  HpglPlot plot;
  std::string error;
  // The label ends at the byte 03h, not at a semicolon, and stands at 10,20 because nothing moves
  // the pen after PU10,20.
  ASSERT_TRUE(read_hpgl("IN;\r\nVS38;\r\nSP1;\r\nPU10,20;\r\nDI0.000,1.000;\r\nSI0.500,0.750;\r\nLBA\x03\r\n"
                        "PU;\r\nSP0;\r\n",
                        &plot, &error))
      << error;
  ASSERT_EQ(plot.labels.size(), 1u);
  EXPECT_EQ(plot.labels[0].text, "A");
  EXPECT_EQ(plot.labels[0].at, (HpglPoint{10, 20}));
  EXPECT_DOUBLE_EQ(plot.labels[0].rise, 1.0);
  EXPECT_DOUBLE_EQ(plot.labels[0].height, 0.75);
  EXPECT_EQ(plot.velocity, 38);
  EXPECT_EQ(plot.pen, 0);
  EXPECT_FALSE(plot.pen_down);
  EXPECT_TRUE(plot.ends_with_newlines);
  EXPECT_EQ(plot.commands, (std::vector<std::string>{"IN", "VS", "SP", "PU", "DI", "SI", "LB", "PU", "SP"}));
  EXPECT_FALSE(plot.ends_with_form_feed);
  // The form feed comes after the last line end, and both flags must still be set.
  ASSERT_TRUE(read_hpgl("IN;\r\nPU;\r\n\f", &plot, &error)) << error;
  EXPECT_TRUE(plot.ends_with_form_feed);
  EXPECT_TRUE(plot.ends_with_newlines);
  // The same plot is read into again, so both flags left true by the previous read must be
  // cleared.
  ASSERT_TRUE(read_hpgl("IN;SP1;", &plot, &error));
  EXPECT_FALSE(plot.ends_with_newlines);
  EXPECT_FALSE(plot.ends_with_form_feed);
}

// Offsets count from 0: IN; fills bytes 0 to 2, so a bad command after it is reported at byte 3,
// while the stray x in PUx is reported at its own place, byte 5.
TEST(HpglReader, WhatAModuleShouldNeverSendIsAnError) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"IN;PU0,0", "at byte 3: the last instruction without its ';'"},
      {"IN;PD1;", "at byte 3: PD takes pairs"},
      {"IN;PR1,1;", "at byte 3: a command the vector modules do not send: PR"},
      {"IN;pu1,1;", "at byte 3: not a command"},
      {"IN;PUx;", "at byte 5: not a command"},
      {"IN;LBabc", "at byte 3: a label without its terminator"},
      {"IN;SP1,2;", "at byte 3: SP takes one pen"},
      {"IN;\fPU;", "at byte 3: a form feed before the end"},
  };
  for (const auto& c : cases) {
    HpglPlot plot;
    std::string error;
    EXPECT_FALSE(read_hpgl(c.text, &plot, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace corvid_test
