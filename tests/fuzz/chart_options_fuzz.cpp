// The command line's chart options on arbitrary arguments, laid over a state
// with data of every kind: whatever the command line takes leaves a state
// whose texts and codes fit their fields, that every chart draws on paper
// (into a plot file the plotting program reads) and on the screen, and that
// a save file keeps as it is.
//
// The input is the arguments, one a line; the first byte picks the chart.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "corvid/cli/chart_check.h"
#include "corvid/cli/command_line.h"
#include "corvid/commands/draw_chart.h"
#include "corvid/data/save_file.h"
#include "corvid/output/file_pen.h"
#include "corvid/output/raster.h"
#include "corvid/output/screen_pen.h"
#include "penplot/plot_file/plot_file_reader.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Two sets of each kind, so that every chart has something to draw.
void fill_sets(corvid::ChartState& state) {
  for (int k = 0; k < 4; ++k) {
    corvid::DataSet& set = state.data_sets[k];
    set.kind = k < 2 ? corvid::KIND_TEXT_NUMERIC : corvid::KIND_NUMERIC_NUMERIC;
    set.count = 6;
    for (int i = 0; i < set.count; ++i) {
      corvid::copy_text(set.points[i].label, sizeof set.points[i].label, std::string(1, 'P' + i).c_str());
      set.points[i].x = i * 1.5 - k;
      set.points[i].y = (i * 7 + k * 3) % 11 - 2.5;
    }
  }
}

bool terminated(const char* text, size_t size) { return strnlen(text, size) < size; }

void check_fields(const corvid::ChartState& state) {
  const corvid::ChartSettings& s = state.settings;
  if (!terminated(s.graph_title, sizeof s.graph_title) || !terminated(s.x_axis.title, sizeof s.x_axis.title) ||
      !terminated(s.y_axis.title, sizeof s.y_axis.title) || !terminated(s.symbol_set, sizeof s.symbol_set))
    std::abort();
  // The texts the options give are as long as a command line keeps them.
  for (const char* text : {s.graph_title, s.x_axis.title, s.y_axis.title})
    if (std::strlen(text) > static_cast<size_t>(corvid::LONG_TEXT_MAX)) std::abort();
  if (s.grid < corvid::GRID_HORIZONTAL || s.grid > corvid::GRID_NEITHER) std::abort();
  for (const corvid::AxisSettings* a : {&s.x_axis, &s.y_axis})
    if (a->label_format < corvid::FORMAT_FIXED || a->label_format > corvid::FORMAT_PERCENT) std::abort();
  for (const corvid::DataSet& set : state.data_sets) {
    if (!terminated(set.legend_title, sizeof set.legend_title)) std::abort();
    if (set.has_legend && set.legend_title[0] == '\0') std::abort();
    if (set.representation < corvid::REP_LINES || set.representation > corvid::REP_BOTH) std::abort();
    if (std::strchr(set.legend_title, '"')) std::abort();
  }
  for (const char* text : {s.graph_title, s.x_axis.title, s.y_axis.title, s.symbol_set})
    if (std::strchr(text, '"')) std::abort();
}

std::string save_bytes(const corvid::ChartState& state) {
  platform::DosFileWriter out;
  if (!out.open("O.SAV")) std::abort();
  corvid::write_save_file(out, state);
  if (!out.commit()) std::abort();
  platform::DosFileReader in;
  if (!in.open("O.SAV", false)) std::abort();
  std::string bytes;
  for (int c; (c = in.get()) >= 0;) bytes.push_back(static_cast<char>(c));
  return bytes;
}

// The save file of the state reads back into the state it was written from:
// writing what was read gives the same bytes.
void check_save_file(const corvid::ChartState& state) {
  const std::string first = save_bytes(state);
  corvid::ChartState back;
  platform::DosFileReader in;
  in.open_bytes(first);
  if (!corvid::read_save_file(in, back)) std::abort();
  // The digit counts are held to 0 to 9 as the file is read, and the file
  // brings back one character fewer of the symbol set than the setting holds.
  corvid::ChartState held = state;
  held.settings.x_axis.digits = corvid::digits_in_range(held.settings.x_axis.digits);
  held.settings.y_axis.digits = corvid::digits_in_range(held.settings.y_axis.digits);
  held.settings.symbol_set[corvid::SYMBOL_SET_MAX - 1] = '\0';
  if (save_bytes(back) != save_bytes(held)) std::abort();
}

void check_drawings(corvid::ChartState& state) {
  std::string bytes;
  {
    penplot::PlotFileWriter text(&bytes);
    corvid::FilePen pen(&text);
    corvid::draw_plot(pen, state);
  }
  penplot::PlotCommands commands;
  std::string error;
  if (!penplot::read_plot_bytes(bytes, "PLOT", &commands, &error)) std::abort();
  corvid::check_chart(state);
  corvid::raster_page().clear();
  corvid::ScreenPen screen;
  corvid::draw_current_chart(screen, state, 5.0, 4.0, 3.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::scratch_dir();
  std::vector<std::string> args = {"--plot", "a.SAV"};
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    args.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  corvid::CommandLine command = corvid::parse_command_line(args);
  if (command.mode == corvid::RunMode::Refused && command.error.empty()) std::abort();
  if (command.mode != corvid::RunMode::Plot) return 0;

  corvid::ChartState state;
  fill_sets(state);
  state.settings.graph_type = static_cast<int16_t>(data[0] % corvid::GRAPH_TYPE_COUNT);
  corvid::apply_chart_options(command.chart, state);
  check_fields(state);
  check_save_file(state);
  check_drawings(state);
  return 0;
}
