// The colour each pen draws in a picture: black for pen 1 (the frame, the
// axes, the texts), then colours a reader tells apart also without full
// colour vision and in a grey print, or the colours the user names. A
// monochrome picture draws every pen black, as the plotter's one pen would.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "penplot/drawing/drawing.h"

namespace penplot {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

class PenColours {
 public:
  // The pens' colours for a picture in black alone.
  static PenColours monochrome();

  Rgb of(int pen) const;
  // pen (from 1) drawn in colour instead of its default.
  void set(int pen, Rgb colour);
  bool is_monochrome() const { return monochrome_; }

 private:
  bool monochrome_ = false;
  std::vector<std::pair<int, Rgb>> given_;
};

// The colours of "PEN=COLOUR,PEN=COLOUR..." laid over *colours, a colour
// "#rgb", "#rrggbb" or a name of colour_names(). False with the reason.
bool read_pen_colours(std::string_view text, PenColours* colours, std::string* why);
// The names a colour may be given by, for usage texts: "black, white, ...".
std::string colour_names();

// Polylines first to end of the drawing, one after another, in one colour.
struct ColourRun {
  std::size_t first, end;
  Rgb colour;
};
// The drawing's polylines as runs of one colour each, in drawing order.
std::vector<ColourRun> colour_runs(const Drawing& drawing, const PenColours& colours);
// Whether anything of the drawing is drawn in a colour other than black.
bool has_colour(const std::vector<ColourRun>& runs);

}  // namespace penplot
