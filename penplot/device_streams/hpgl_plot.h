// HP-GL and HP-GL/2 read into what the plotter does with it: the strokes
// each pen drew, in plotter units (1/1016 inch) from the plotter's origin,
// and the characters its labels letter, with what the plot left set at its
// end. The reader takes every file: an instruction it does not know is
// passed over and named in `skipped`; one it knows but that breaks its
// grammar (a lone coordinate, a missing ';') is told in `faults`, which the
// tests of our own modules hold empty.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "penplot/device_streams/stream_drawing.h"

namespace penplot {

constexpr double HPGL_UNITS_PER_INCH = 1016;

struct HpglPoint {
  double x = 0, y = 0;
  bool operator==(const HpglPoint&) const = default;
};

struct HpglStroke {
  int pen = 0;
  bool inked = true;              // false under SP0, the plotter holding no pen
  std::vector<HpglPoint> points;  // two or more, or one for a dot
};

// A label as LB gave it, with the lettering set at the time.
struct HpglLabel {
  int pen = 0;
  HpglPoint at;
  std::string text;
  double run = 1, rise = 0;      // DI or DR as given
  double width = 0, height = 0;  // SI as given, centimetres; 0 when never set
};

// One character lettered: its body `width` wide and `height` high from its
// lower left `at`, turned `angle` degrees counter-clockwise.
struct HpglCharacter {
  int pen = 0;
  bool inked = true;
  char c = ' ';
  HpglPoint at;
  double angle = 0;
  double width = 0, height = 0;   // plotter units
  std::size_t after_strokes = 0;  // how many strokes were drawn before it
};

struct HpglPlot {
  std::vector<HpglStroke> strokes;
  std::vector<HpglLabel> labels;
  std::vector<HpglCharacter> characters;
  std::vector<std::string> commands;       // the mnemonics in order ("IN", "SP", ...)
  std::vector<std::size_t> command_bytes;  // where each begins in the text
  int velocity = -1;                       // the last VS, -1 when none
  int pen = 0;                             // the pen held at the end
  bool pen_down = false;                   // at the end
  double pen_width_mm = -1;                // the last PW; -1 none
  double page_length = 0, page_width = 0;  // PS, plotter units; 0 when never set
  int pages = 0;                           // PG or a form feed: pages begun after the first
  CommandNames skipped;
  std::vector<std::string> faults;  // "at byte N: why"
};

// frame_length and frame_width: the plot's size in plotter units where the
// stream that holds it set one (PCL's picture frame); P1 and P2 start at its
// corners, as PS would put them.
HpglPlot read_hpgl(std::string_view text, double frame_length = 0, double frame_width = 0);

// The plot as penplot draws it: plotter units made inches, the page PS set.
// A device of other units (a plot file's thousandths) gives its own.
void hpgl_drawing(const HpglPlot& plot, StreamDrawing* drawing, double units_per_inch = HPGL_UNITS_PER_INCH);

}  // namespace penplot
