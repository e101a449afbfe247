#include "penplot/device_streams/device_preview.h"

#include <algorithm>
#include <cmath>

#include "penplot/device_streams/dot_runs.h"
#include "penplot/device_streams/escp_page.h"
#include "penplot/device_streams/hpgl_plot.h"
#include "penplot/device_streams/pcl_page.h"
#include "penplot/device_streams/stream_input.h"

namespace penplot {

namespace {

// A roll printer may carry the plot's Y across its roll and its X down it:
// rows as wide as the plot is high (ESC *r#S), not as wide as it is long,
// or dots that fit the plot size only turned, are turned back, the roll's
// first column the plot's foot.
void add_plot_dots(std::vector<PageDot> dots, double units, double row_width, double plot_width, double plot_height,
                   StreamDrawing* drawing) {
  constexpr double slack = 0.05;  // inches: a dot or two of any printer
  double right = 0, bottom = 0;
  for (const PageDot& d : dots) {
    right = std::max(right, static_cast<double>(d.x + d.width) / units);
    bottom = std::max(bottom, static_cast<double>(d.y + d.height) / units);
  }
  bool turned = right <= plot_height + slack && bottom <= plot_width + slack &&
                !(right <= plot_width + slack && bottom <= plot_height + slack);
  if (row_width > 0 && std::fabs(row_width - plot_height) <= slack && std::fabs(row_width - plot_width) > slack)
    turned = true;
  if (!turned) {
    add_dots(std::move(dots), units, units, plot_height, drawing);
    return;
  }
  StreamDrawing across;
  add_dots(std::move(dots), units, units, plot_width, &across);
  // Down the roll is the plot's x; across it, from the roll's first column,
  // the plot's y from its foot.
  for (const PlotCommand& c : across.commands.list()) {
    if (c.command == PenCommand::MOVE) drawing->commands.move(plot_width - c.y, c.x);
    if (c.command == PenCommand::DRAW) drawing->commands.draw(plot_width - c.y, c.x);
  }
  drawing->pen_width = across.pen_width;
}

}  // namespace

void preview_drawing(std::string_view sent, double plot_width, double plot_height, double units_per_inch,
                     StreamDrawing* drawing) {
  switch (stream_kind_of(sent)) {
    case StreamKind::PLOT_FILE:
    case StreamKind::HPGL:
      hpgl_drawing(read_hpgl(sent), drawing, units_per_inch);
      break;
    case StreamKind::ESCP: {
      const EscpPage page = read_escp(sent, 0);
      std::vector<PageDot> dots;
      for (const EscpDot& d : page.dots) dots.push_back({d.x, d.y, d.width, d.height});
      add_dots(std::move(dots), ESCP_X_UNITS, ESCP_Y_UNITS, plot_height, drawing);
      for (const std::string& name : page.skipped.names()) drawing->skipped.note(name);
      break;
    }
    case StreamKind::PCL: {
      const PclPage page = read_pcl(sent);
      std::vector<PageDot> dots = page.raster;
      for (PageDot& d : dots) d.y -= page.raster_top;
      const double row_width =
          page.raster_width > 0 && page.resolution > 0 ? static_cast<double>(page.raster_width) / page.resolution : 0;
      add_plot_dots(std::move(dots), PCL_UNITS, row_width, plot_width, plot_height, drawing);
      if (!page.hpgl.empty()) hpgl_drawing(read_hpgl(page.hpgl), drawing);
      for (const std::string& name : page.skipped.names()) drawing->skipped.note(name);
      break;
    }
  }
  drawing->page_width = plot_width;
  drawing->page_height = plot_height;
  drawing->pages = 1;
}

}  // namespace penplot
