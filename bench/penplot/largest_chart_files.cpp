// Writes the largest XY chart twice, for penplot and for gnuplot to draw the
// same: corvid's plot file of it (largest.PLT) and its five sets as gnuplot
// data (largest.dat, one block a set), into the folder given.
// Usage: largest_chart_files DIR
#include <cstdio>
#include <string>

#include "bench/corvid/largest_xy_chart.h"
#include "corvid/commands/draw_chart.h"
#include "corvid/output/file_pen.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/dos_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  corvid::ChartState state;
  bench_charts::fill_largest_chart(state);

  penplot::PlotFileWriter plot;
  if (!plot.open(dir + "/largest.PLT")) return 1;
  {
    corvid::FilePen pen(&plot);
    corvid::draw_plot(pen, state);
  }
  if (!plot.commit()) return 1;

  platform::DosFileWriter data;
  if (!data.open(dir + "/largest.dat", false)) return 1;
  for (const corvid::DataSet& set : state.data_sets) {
    for (int i = 0; i < set.count; ++i)
      data.write(platform::crt_format("%.6f %.6f\n", set.points[i].x, set.points[i].y));
    data.write("\n\n");
  }
  return data.commit() ? 0 : 1;
}
