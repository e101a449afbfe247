// What a device stream (HP-GL, ESC/P, PCL) puts on paper, made into the plot
// commands penplot draws: pen strokes and lettering in inches from the
// page's lower left, y upward, on the page the stream set up. A printer's
// dots become strokes along each row, drawn with a pen as wide as a dot is
// high, so that the inked rows neither gap nor spread past a dot.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "penplot/drawing/plot_commands.h"

namespace penplot {

// Commands named once each, in the order first met: those a reader passed
// over, or all it met.
class CommandNames {
 public:
  void note(std::string_view name);
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

struct StreamDrawing {
  PlotCommands commands;
  double page_width = 0;  // inches; 0: the page is the drawing's box
  double page_height = 0;
  double pen_width = 0;  // inches the pen inks; 0: the plotter's pen
  int pages = 0;         // pages begun; each lies under the one before
  double velocity = 0;   // cm/s the stream drove its pen at (VS); 0 none
  CommandNames skipped;  // met and not known, so not drawn
};

// A row of a printer's dots: columns x0 up to x1 inked, the row's centre at
// y, all in inches from the page's top left with y downward, the page
// page_height high; the stroke runs between the end dots' centres.
void add_dot_run(double x0, double x1, double y, double page_height, StreamDrawing* drawing);

// One character of a monospaced printer's text, in a cell `pitch` inches
// wide from its left edge at x, on the baseline y (inches from the page's
// top); `height` the capitals' height.
void add_cell_character(char c, double x, double baseline, double pitch, double height, double page_height,
                        StreamDrawing* drawing);

}  // namespace penplot
