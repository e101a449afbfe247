#include "penplot/device_streams/stream_drawing.h"

#include <algorithm>

namespace penplot {

void CommandNames::note(std::string_view name) {
  if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.emplace_back(name);
}

void add_dot_run(double x0, double x1, double y, double page_height, StreamDrawing* drawing) {
  drawing->commands.move(x0, page_height - y);
  drawing->commands.draw(x1, page_height - y);
}

void add_cell_character(char c, double x, double baseline, double pitch, double height, double page_height,
                        StreamDrawing* drawing) {
  // penplot letters a character centred in a cell as wide as it is high.
  const char text[2] = {c, 0};
  drawing->commands.text(x + (pitch - height) / 2, page_height - baseline, height, 0, text);
}

}  // namespace penplot
