#include "corvid/output/view_plot.h"

#include "corvid/charts/chart_entry.h"
#include "corvid/output/plot_device.h"
#include "corvid/output/raster.h"
#include "corvid/shell/chart_state.h"
#include "corvid/shell/console.h"
#include "corvid/shell/line_prompt.h"
#include "platform/pc/dos_files.h"

namespace corvid {

namespace {

constexpr int PLOT_NAME_SIZE = 15;

// The entry point of the current graph type. Bounds and spacings go as
// stored, Automatic sentinels included; the sizes are the caller's.
void draw_current_chart(double x_length, double y_length, double pie_diameter) {
  const AxisSettings& x = settings.x_axis;
  const AxisSettings& y = settings.y_axis;
  switch (settings.graph_type) {
    case GRAPH_XY:
      draw_xy_graph(x.lower, x.upper, x.spacing, x_length, y.lower, y.upper, y.spacing, y_length);
      break;
    case GRAPH_BAR:
    case GRAPH_STACKED_BAR:
    case GRAPH_LINE:
      draw_category_chart(x_length, y.lower, y.upper, y.spacing, y_length);
      break;
    case GRAPH_PIE:
      draw_pie_chart(pie_diameter);
      break;
    default:
      break;
  }
}

}  // namespace

void view_command() {
  set_video_mode(VIDEO_GRAPHICS);
  configure_screen_device();
  // The screen always shows a 5 x 4 inch chart or a 3 inch pie.
  draw_current_chart(5.0, 4.0, 3.0);
  read_key();
  set_video_mode(VIDEO_TEXT);
}

void plot_command() {
  clear_prompt_rows();
  char name[PLOT_NAME_SIZE + 4] = "";  // room for ".PLT"
  prompt_line(20, 0, ATTR_BRIGHT, "Enter the name of the plot file to be created [.PLT]: ", name,
              PLOT_NAME_SIZE);
  // A dot anywhere, even in a directory part, counts as an extension.
  add_default_extension(name, ".PLT");

  platform::DosFileWriter file;
  if (!file.open(name)) {
    show_message("Can't open plot file...press any key to continue");
    return;
  }
  configure_file_device(&file);
  plot_symbol_set_line(settings.symbol_set);
  draw_current_chart(settings.x_axis.length, settings.y_axis.length, settings.x_axis.length);
  // Until every write and the close are known good the old file stays; a
  // full disk must not pass for a finished plot.
  bool written = file.commit();
  plot_device.file = nullptr;
  if (!written) show_message("Can't write plot file...press any key to continue");
}

}  // namespace corvid
