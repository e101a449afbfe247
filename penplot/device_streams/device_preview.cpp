#include "penplot/device_streams/device_preview.h"

#include "penplot/device_streams/dot_runs.h"
#include "penplot/device_streams/escp_page.h"
#include "penplot/device_streams/hpgl_plot.h"
#include "penplot/device_streams/pcl_page.h"
#include "penplot/device_streams/stream_input.h"

namespace penplot {

void preview_drawing(std::string_view sent, double plot_width, double plot_height, StreamDrawing* drawing) {
  switch (stream_kind_of(sent)) {
    case StreamKind::PLOT_FILE:
    case StreamKind::HPGL: hpgl_drawing(read_hpgl(sent), drawing); break;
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
      add_dots(std::move(dots), PCL_UNITS, PCL_UNITS, plot_height, drawing);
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
