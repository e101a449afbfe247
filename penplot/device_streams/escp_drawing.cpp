// The page made into penplot's commands: its dots as strokes along their
// rows, its text in a stroke font, pages one under the other.
#include <algorithm>

#include "penplot/device_streams/dot_runs.h"
#include "penplot/device_streams/escp_page.h"

namespace penplot {

void escp_drawing(const EscpPage& page, StreamDrawing* drawing) {
  // A form feed that ends the stream ends its last page; it begins none.
  const int pages = std::max(1, page.form_feeds + (page.form_feed_last ? 0 : 1));
  const double height = page.page_length * pages;
  std::vector<PageDot> dots;
  dots.reserve(page.dots.size());
  for (const EscpDot& d : page.dots) dots.push_back({d.x, d.y, d.width, d.height});
  add_dots(std::move(dots), ESCP_X_UNITS, ESCP_Y_UNITS, height, drawing);
  for (const EscpCharacter& c : page.characters)
    add_cell_character(c.c, c.x, c.baseline, c.pitch, c.height, height, drawing);
  drawing->page_height = height;
  // A wide carriage's page when the dots reach past a narrow one's.
  long right = 0;
  for (const EscpDot& d : page.dots) right = std::max(right, d.x + d.width);
  drawing->page_width = static_cast<double>(right) / ESCP_X_UNITS > 8.5 ? 14.875 : 8.5;
  drawing->pages = pages;
  for (const std::string& name : page.skipped.names()) drawing->skipped.note(name);
}

}  // namespace penplot
