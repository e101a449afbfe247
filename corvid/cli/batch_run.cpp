/*
 * Carries out one command with no one at the screen: loads a chart state from a CSV or save file,
 * lays the command's options over it, checks that a chart can be drawn and writes a single output.
 * run_batch decides all this and hands the state to the writer for the run mode, whose result code
 * it returns. The style and the check read the state that loading and the options leave, so they
 * must come after both. Each failure is reported on the messages stream before its code is
 * returned.
 */
#include "corvid/cli/batch_run.h"

#include <optional>
#include <string>

#include "corvid/cli/chart_check.h"
#include "corvid/cli/picture_sink.h"
#include "corvid/cli/set_styles.h"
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

// A complete fwrite may still sit in the stream's buffer, so the flush is part of the test: a full
// disk may show only there.
bool write_to(std::FILE* out, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
}

// Returns the result code so that a caller can report and leave in one statement. The reason is
// looked up from the name once the open has failed.
int cannot_open(std::FILE* messages, const std::string& name, const char* what) {
  report_file_message(messages, name,
                      std::string("can't open ") + what + ": " + platform::dos_write_failure_reason(name));
  return BATCH_NOT_WRITTEN;
}

// A notice that would wait for a key is in the file already; no one is
// there to press it.
// What a chart from the command line draws besides the state: how its sets
// are told apart, and every point and the report's axes of a CSV file's
// chart (nothing more of a save file's).
struct Extras {
  // Null means nothing to add. The pointers lead to locals of run_batch, so an Extras must not be
  // kept beyond that call.
  const SeriesStyle* style;
  const FullSets* full;
  const ReportAxes* report;
};

int write_plot_file(ChartState& state, const Extras& extras, const std::string& name, std::FILE* messages,
                    std::FILE* out) {
  // The text is gathered in memory first, so standard output receives nothing until the whole
  // chart is drawn.
  if (name == STANDARD_OUTPUT) {
    std::string bytes;
    penplot::PlotFileWriter text(&bytes);
    FilePen pen(&text);
    draw_plot(pen, state, extras.style, extras.full, extras.report);
    if (!write_to(out, bytes)) {
      report_file_message(messages, STDOUT_NAME, "can't write plot file");
      return BATCH_NOT_WRITTEN;
    }
    return BATCH_DONE;
  }
  penplot::PlotFileWriter file;
  if (!file.open(name)) return cannot_open(messages, name, "plot file");
  FilePen pen(&file);
  draw_plot(pen, state, extras.style, extras.full, extras.report);
  // The result of the commit, after all drawing, decides which code is returned.
  bool written = file.commit();
  if (!written) {
    report_file_message(messages, name, "can't write plot file");
    return BATCH_NOT_WRITTEN;
  }
  return BATCH_DONE;
}

// The chart drawn into penplot's commands as Plot would write them, then the
// picture penplot makes of them, written whole or not at all.
int write_picture(ChartState& state, const Extras& extras, const CommandLine& command, std::FILE* messages,
                  penplot::MakePicture make_picture) {
  std::string error;
  penplot::PictureOptions options;
  penplot::format_of_file(command.output, &options.format);
  // A caller that passes no function gets penplot's own.
  if (!make_picture) make_picture = &penplot::make_picture;
  // A dpi of 0 or less counts as not given and leaves the default that PictureOptions holds.
  if (command.dpi > 0) options.dpi = command.dpi;
  options.width = command.page_width;
  options.height = command.page_height;
  options.lettering = command.lettering;
  options.colours = command.monochrome ? penplot::PenColours::monochrome() : command.pen_colours;
  penplot::PlotCommands commands;
  PictureSink sink(&commands);
  draw_plot(sink, state, extras.style, extras.full, extras.report);
  // A refusal is kept in the sink while draw_plot runs, so it has to be asked for afterwards,
  // before a picture is made of the commands.
  if (!sink.refusal().empty()) {
    report_file_message(messages, command.output, "the chart cannot be drawn: " + sink.refusal());
    return BATCH_FAILED;
  }
  std::string picture;
  penplot::PictureReport report;
  if (!make_picture(commands, options, &picture, &report, &error)) {
    report_file_message(messages, command.output, error);
    // A picture that is too large counts as a failed chart, and any other failure to make it as
    // output not written.
    return report.too_large ? BATCH_FAILED : BATCH_NOT_WRITTEN;
  }
  // What penplot would say of the plot file, said of the picture.
  for (const std::string& name : report.notes.unknown_symbol_sets)
    report_file_message(messages, command.output, "warning: " + penplot::unknown_symbol_set_note(name));
  if (report.notes.missing_characters > 0)
    report_file_message(messages, command.output,
                        "warning: " + penplot::missing_characters_note(report.notes.missing_characters));
  // The output is opened only once the picture is complete in memory, so the returns above leave a
  // file of that name unopened.
  platform::DosFileWriter file;
  if (!file.open(command.output, false)) return cannot_open(messages, command.output, "picture file");
  file.write(picture);
  if (!file.commit()) {
    report_file_message(messages, command.output, "can't write picture file");
    return BATCH_NOT_WRITTEN;
  }
  return BATCH_DONE;
}

// Takes the state alone: the style, the full sets and the report's axes do not reach a save file.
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
  // Only Plot makes up a name when none is given. It is needed this early for the comparison with
  // the input and for the warnings.
  const std::string output =
      command.mode == RunMode::Plot && command.output.empty() ? default_plot_name(input) : command.output;
  // This comes before loading and writing, since an output that is the input under another
  // spelling would replace the user's data. A dash names no file and is not compared.
  if (output != "-" && platform::dos_same_file(input, output)) {
    report_file_message(messages, output, "the output is the input file " + input + "; nothing written");
    return BATCH_FAILED;
  }
  ChartState state;
  // A plot file's columns are those of penplot's picture at its own
  // resolution.
  FullSets full;
  // This sets when the XY graph thins a set. An Export at 300 dpi with a 6 inch X axis has 1800
  // columns, so a set of 1801 points is reduced by column and one of 1800 is drawn point by point.
  full.pixels_per_inch = command.mode == RunMode::Export && command.dpi > 0 ? command.dpi : penplot::DEFAULT_DPI;
  StartState start = from_csv ? load_csv_state(command, &state, &full)
                              : load_save_file_state(command.save_file, &state);
  if (!start.ok) {
    report_file_message(messages, input, start.error);
    return BATCH_FAILED;
  }
  for (const std::string& warning : start.warnings) report_file_message(messages, input, "warning: " + warning);
  if (!command.chart.nearest_note.empty())
    std::fprintf(messages, "corvid: warning: %s\n", command.chart.nearest_note.c_str());
  for (const std::string& warning : command.warnings) report_file_message(messages, output, "warning: " + warning);
  apply_chart_options(command.chart, state);
  ReportAxes report = command.report;
  // Digits given in the command win over the step: with --y-digits 2 alone, Y keeps its 2 decimals
  // and X still follows its step.
  report.x_digits_from_step = !command.chart.x.digits.has_value();
  report.y_digits_from_step = !command.chart.y.digits.has_value();
  // Known only after loading, and still false in the copy taken from the command unless that set
  // it.
  report.x_dates = start.x_dates;
  const std::optional<SeriesStyle> style = run_style(command, state, from_csv);
  // The style pointer leads into the optional above, which must therefore live until the writers
  // return. For a save file full and report are null, so the XY graph draws the points the state
  // holds, without calendar ticks or rounded ends.
  const Extras extras{style ? &*style : nullptr, from_csv ? &full : nullptr, from_csv ? &report : nullptr};

  // A chart that shows a notice in its place is no chart: nothing is written.
  ChartCheck check = check_chart(state, extras.full, extras.report);
  if (!check.notice.empty()) {
    report_file_message(messages, input, check.notice);
    return BATCH_FAILED;
  }
  // Crowded labels only warn, and the output is still written.
  if (check.crowded)
    report_file_message(messages, input,
                        "warning: the labels print over each other; a longer --x-length, or fewer points "
                        "with --every or --bin, gives them room");

  if (command.mode == RunMode::SaveCsv) {
    // A save file holds what the screens hold.
    if (start.longest > MAX_POINTS)
      report_file_message(messages, input,
                          "warning: a save file holds " + std::to_string(MAX_POINTS) + " points a set: only the first " +
                              std::to_string(MAX_POINTS) + " of " + std::to_string(start.longest) +
                              " are written (--bin summarises the rest into them)");
    // Saving leaves here, after the same check as a drawing, so a state that would show only a
    // notice is not saved either.
    return write_state_file(state, command.output, messages);
  }
  // Plot is the mode left over once saving and exporting are dealt with.
  if (command.mode == RunMode::Export) return write_picture(state, extras, command, messages, make_picture);
  return write_plot_file(state, extras, command.output.empty() ? default_plot_name(input) : command.output, messages,
                         out);
}

}  // namespace corvid
