#include "corvid/commands/plot_command.h"

#include "corvid/commands/draw_chart.h"
#include "corvid/output/file_pen.h"
#include "corvid/shell/console.h"
#include "corvid/shell/line_prompt.h"

namespace corvid {

void plot_command(ChartState& state) {
  char name[FILE_NAME_SIZE] = "";
  ask_file_name("Enter the name of the plot file to be created [.PLT]: ", ".PLT", name);

  penplot::PlotFileWriter file;
  if (!file.open(name)) {
    show_message("Can't open plot file...press any key to continue");
    return;
  }
  FilePen pen(&file);
  if (draw_plot(pen, state) == AfterDrawing::WaitForKey) read_key();
  // Until every write and the close are known good the old file stays; a
  // full disk must not pass for a finished plot.
  bool written = file.commit();
  if (!written) show_message("Can't write plot file...press any key to continue");
}

}  // namespace corvid
