#include "corvid/cli/batch_run.h"

#include <optional>
#include <string>

#include "corvid/cli/chart_check.h"
#include "corvid/cli/picture_sink.h"
#include "corvid/cli/start_state.h"
#include "corvid/commands/draw_chart.h"
#include "corvid/data/save_file.h"
#include "corvid/output/file_pen.h"
#include "corvid/state/chart_state.h"
#include "penplot/picture/picture_format.h"
#include "platform/pc/dos_file_reason.h"
#include "platform/pc/dos_files.h"
#include "platform/pc/dos_same_file.h"

namespace corvid {

namespace {

const char* const STDOUT_NAME = "standard output";

bool write_to(std::FILE* out, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
}

int cannot_open(std::FILE* messages, const std::string& name, const char* what) {
  report_file_message(messages, name,
                      std::string("can't open ") + what + ": " + platform::dos_write_failure_reason(name));
  return BATCH_NOT_WRITTEN;
}

// A notice that would wait for a key is in the file already; no one is
// there to press it.
int write_plot_file(ChartState& state, const std::string& name, std::FILE* messages, std::FILE* out,
                    const SeriesStyle* style) {
  if (name == STANDARD_OUTPUT) {
    std::string bytes;
    penplot::PlotFileWriter text(&bytes);
    FilePen pen(&text);
    draw_plot(pen, state, style);
    if (!write_to(out, bytes)) {
      report_file_message(messages, STDOUT_NAME, "can't write plot file");
      return BATCH_NOT_WRITTEN;
    }
    return BATCH_DONE;
  }
  penplot::PlotFileWriter file;
  if (!file.open(name)) return cannot_open(messages, name, "plot file");
  FilePen pen(&file);
  draw_plot(pen, state, style);
  bool written = file.commit();
  if (!written) {
    report_file_message(messages, name, "can't write plot file");
    return BATCH_NOT_WRITTEN;
  }
  return BATCH_DONE;
}

// The chart drawn into penplot's commands as Plot would write them, then the
// picture penplot makes of them, written whole or not at all.
int write_picture(ChartState& state, const CommandLine& command, std::FILE* messages,
                  penplot::MakePicture make_picture, const SeriesStyle* style) {
  std::string error;
  penplot::PictureOptions options;
  penplot::format_of_file(command.output, &options.format);
  if (!make_picture) make_picture = &penplot::make_picture;
  if (command.dpi > 0) options.dpi = command.dpi;
  options.width = command.page_width;
  options.height = command.page_height;
  options.lettering = command.lettering;
  options.colours = command.monochrome ? penplot::PenColours::monochrome() : command.pen_colours;
  penplot::PlotCommands commands;
  PictureSink sink(&commands);
  draw_plot(sink, state, style);
  if (!sink.refusal().empty()) {
    report_file_message(messages, command.output, "the chart cannot be drawn: " + sink.refusal());
    return BATCH_FAILED;
  }
  std::string picture;
  penplot::PictureReport report;
  if (!make_picture(commands, options, &picture, &report, &error)) {
    report_file_message(messages, command.output, error);
    return report.too_large ? BATCH_FAILED : BATCH_NOT_WRITTEN;
  }
  // What penplot would say of the plot file, said of the picture.
  for (const std::string& name : report.notes.unknown_symbol_sets)
    report_file_message(messages, command.output, "warning: " + penplot::unknown_symbol_set_note(name));
  if (report.notes.missing_characters > 0)
    report_file_message(messages, command.output,
                        "warning: " + penplot::missing_characters_note(report.notes.missing_characters));
  platform::DosFileWriter file;
  if (!file.open(command.output, false)) return cannot_open(messages, command.output, "picture file");
  file.write(picture);
  if (!file.commit()) {
    report_file_message(messages, command.output, "can't write picture file");
    return BATCH_NOT_WRITTEN;
  }
  return BATCH_DONE;
}

// How the command line tells the sets apart: pens, patterns given or by
// default, or nothing asked (then every chart is drawn as Plot draws it).
std::optional<SeriesStyle> series_style(const CommandLine& command) {
  SeriesStyle style;
  style.pens = command.pens;
  style.default_patterns = command.pens || command.monochrome;
  bool given = false;
  for (int k = 0; k < DATA_SET_COUNT; ++k)
    if (command.chart.patterns[k]) {
      style.pattern_given[k] = true;
      style.patterns[k] = *command.chart.patterns[k];
      given = true;
    }
  if (!command.pens && !command.monochrome && !given) return std::nullopt;
  return style;
}

int write_state_file(const ChartState& state, const std::string& name, std::FILE* messages) {
  platform::DosFileWriter file;
  if (!file.open(name)) return cannot_open(messages, name, "save file");
  write_save_file(file, state);
  if (!file.commit()) {
    report_file_message(messages, name, "can't write save file");
    return BATCH_NOT_WRITTEN;
  }
  return BATCH_DONE;
}

}  // namespace

void report_file_message(std::FILE* messages, const std::string& name, const std::string& text) {
  std::fprintf(messages, "corvid: %s: %s\n", name.c_str(), text.c_str());
}

int run_batch(const CommandLine& command, std::FILE* messages, penplot::MakePicture make_picture, std::FILE* out) {
  const bool from_csv = !command.csv_file.empty();
  const std::string& input = from_csv ? command.csv_file : command.save_file;
  const std::string output =
      command.mode == RunMode::Plot && command.output.empty() ? default_plot_name(input) : command.output;
  if (output != "-" && platform::dos_same_file(input, output)) {
    report_file_message(messages, output, "the output is the input file " + input + "; nothing written");
    return BATCH_FAILED;
  }
  ChartState state;
  StartState start = from_csv ? load_csv_state(command, &state) : load_save_file_state(command.save_file, &state);
  if (!start.ok) {
    report_file_message(messages, input, start.error);
    return BATCH_FAILED;
  }
  for (const std::string& warning : start.warnings) report_file_message(messages, input, "warning: " + warning);
  if (!command.chart.nearest_note.empty())
    std::fprintf(messages, "corvid: warning: %s\n", command.chart.nearest_note.c_str());
  for (const std::string& warning : command.warnings) report_file_message(messages, output, "warning: " + warning);
  apply_chart_options(command.chart, state);

  // A chart that shows a notice in its place is no chart: nothing is written.
  ChartCheck check = check_chart(state);
  if (!check.notice.empty()) {
    report_file_message(messages, input, check.notice);
    return BATCH_FAILED;
  }
  if (check.crowded)
    report_file_message(messages, input,
                        "warning: the labels print over each other; a longer --x-length, or fewer points "
                        "with --every or --bin, gives them room");

  if (command.mode == RunMode::SaveCsv) return write_state_file(state, command.output, messages);
  const std::optional<SeriesStyle> style = series_style(command);
  const SeriesStyle* told_apart = style ? &*style : nullptr;
  if (command.mode == RunMode::Export) return write_picture(state, command, messages, make_picture, told_apart);
  return write_plot_file(state, command.output.empty() ? default_plot_name(input) : command.output, messages, out,
                         told_apart);
}

}  // namespace corvid
