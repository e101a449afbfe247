// The page made into penplot's commands: runs of dots on the paper from
// the logical page's edge, text in a stroke font, and each page's HP-GL/2 in
// its picture frame, pages one under the other.
#include "penplot/device_streams/hpgl_plot.h"
#include "penplot/device_streams/pcl_page.h"

namespace penplot {

namespace {

// The logical page stands this far in from the paper's left edge, and the
// HP-GL/2 picture frame half an inch under its top, as tall as the page less
// an inch.
double logical_left(const PclPage& page) { return page.orientation % 2 == 1 ? 0.2 : 0.25; }
constexpr double FRAME_TOP = 0.5;

}  // namespace

void pcl_drawing(const PclPage& page, StreamDrawing* drawing) {
  const double height = page.paper_height * page.pages, left = logical_left(page);
  std::vector<PageDot> dots = page.raster;
  for (PageDot& d : dots) d.x += static_cast<long>(left * PCL_UNITS);
  add_dots(std::move(dots), PCL_UNITS, PCL_UNITS, height, drawing);
  for (const PclCharacter& c : page.characters)
    add_cell_character(c.c, left + static_cast<double>(c.x) / PCL_UNITS, static_cast<double>(c.baseline) / PCL_UNITS,
                       static_cast<double>(c.pitch) / PCL_UNITS, 0.095, height, drawing);
  for (std::size_t k = 0; k < page.hpgl_by_page.size() && k < page.frame_by_page.size(); ++k) {
    if (page.hpgl_by_page[k].empty()) continue;
    const PclFrame& f = page.frame_by_page[k];
    const double frame_width = f.width > 0 ? static_cast<double>(f.width) / PCL_UNITS : page.paper_width - 2 * left;
    const double frame_height =
        f.height > 0 ? static_cast<double>(f.height) / PCL_UNITS : page.paper_height - 2 * FRAME_TOP;
    const HpglPlot plot =
        read_hpgl(page.hpgl_by_page[k], frame_width * HPGL_UNITS_PER_INCH, frame_height * HPGL_UNITS_PER_INCH);
    StreamDrawing vectors;
    hpgl_drawing(plot, &vectors);
    // The frame's lower left, on this page of those one under the other.
    const double dx = left + static_cast<double>(f.x) / PCL_UNITS;
    const double dy = height - k * page.paper_height - static_cast<double>(f.y) / PCL_UNITS - frame_height;
    for (const PlotCommand& c : vectors.commands.list()) {
      if (c.command == PenCommand::MOVE) drawing->commands.move(c.x + dx, c.y + dy);
      if (c.command == PenCommand::DRAW) drawing->commands.draw(c.x + dx, c.y + dy);
      if (c.command == PenCommand::TEXT) drawing->commands.text(c.x + dx, c.y + dy, c.height(), c.angle(), c.text());
      if (c.command == PenCommand::PEN) drawing->commands.pen(c.pen);
    }
    for (const std::string& name : vectors.skipped.names()) drawing->skipped.note(name);
  }
  drawing->page_width = page.paper_width;
  drawing->page_height = height;
  drawing->pages = page.pages;
  for (const std::string& name : page.skipped.names()) drawing->skipped.note(name);
}

}  // namespace penplot
