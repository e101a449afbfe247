// HP-GL read back into what a plotter would do with it, by penplot's own
// reader (penplot/device_streams/hpgl_plot.h): the strokes each pen drew
// and the labels it lettered, so that a test compares a module's output with
// the drawing it was given instead of with bytes. Strict: a command the
// vector modules never send, or a malformed one, is an error, so that a
// stray byte shows.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace corvid_test {

struct HpglPoint {
  double x = 0, y = 0;
  bool operator==(const HpglPoint&) const = default;
};

struct HpglStroke {
  int pen = 0;
  std::vector<HpglPoint> points;  // two or more, or one for a dot
};

struct HpglLabel {
  int pen = 0;
  HpglPoint at;
  std::string text;
  double run = 1, rise = 0;      // DI
  double width = 0, height = 0;  // SI, centimetres; 0 when never set
};

struct HpglPlot {
  std::vector<HpglStroke> strokes;
  std::vector<HpglLabel> labels;
  std::vector<std::string> commands;  // the mnemonics in order ("IN", "SP", ...)
  int velocity = -1;                  // the last VS, -1 when none
  int pen = 0;                        // the pen held at the end
  bool pen_down = false;              // at the end
  bool ends_with_newlines = false;    // every command on a line of its own
  bool ends_with_form_feed = false;   // a form feed, the file's last byte, ends the job
};

// False with "at byte N: why" in *error.
bool read_hpgl(std::string_view text, HpglPlot* plot, std::string* error);

}  // namespace corvid_test
