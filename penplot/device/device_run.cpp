/*
 * Sends a plot to its real output and turns the way it ended into messages on standard error and
 * an exit status. run_device_plot reads the configuration, refuses a plot that draws nothing, and
 * hands the options to plot_through_module, whose report supplies everything told afterwards.
 * read_configured_device also serves the preview, so both refuse a bad configuration in the same
 * words.
 */
#include "penplot/device/device_run.h"

#include <csignal>
#include <cstdio>
#include <vector>

#include "penplot/device/module_plot.h"
#include "penplot/device/plot_break.h"
#include "penplot/page/device_settings.h"

namespace penplot {

namespace {

constexpr int EXIT_SENT = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_INPUT = 2;

void tell_counts(const DevicePlotReport& r, const std::string& model) {
  // When the module opened no output, the name meant for init is shown instead.
  std::fprintf(stderr, "penplot: %s through %s:", model.c_str(), r.opened.empty() ? r.output.c_str() : r.opened.c_str());
  for (int i = 0; i < 6; ++i) std::fprintf(stderr, "%s %s %d", i == 0 ? "" : ",", ENTRY_NAMES[i], r.calls[i]);
  std::fprintf(stderr,
               " calls; %zu strokes, %d characters lettered by the device, %d drawn; %llu bytes sent; "
               "break test asked %d times, error routine %d\n",
               r.calls_made.lines.size(), r.chars_lettered, r.chars_drawn,
               static_cast<unsigned long long>(r.bytes_sent), r.break_tests, r.error_calls);
}

// Pen moves and empty texts leave no mark, so a plot made of these alone gives false.
bool draws_anything(const PlotCommands& commands) {
  for (const PlotCommand& c : commands.list())
    if (c.command == PenCommand::DRAW || (c.command == PenCommand::TEXT && !c.text().empty())) return true;
  return false;
}

}  // namespace

bool read_configured_device(const std::string& config, std::vector<uint8_t>* image, DeviceSettings* device) {
  std::string error;
  // The settings are taken from the image only once it has been read, and whichever step fails
  // first leaves its reason in error. The reason is printed here, so callers need only return
  // their status.
  if (read_config_image(config, image, &error) && device_settings_of(config, *image, device, &error)) return true;
  std::fprintf(stderr, "penplot: %s\n", error.c_str());
  return false;
}

int run_device_plot(const DeviceRun& run, const PlotCommands& commands) {
  std::vector<uint8_t> image;
  DeviceSettings device;
  if (!read_configured_device(run.config, &image, &device)) return EXIT_BAD_INPUT;
  if (!draws_anything(commands)) {
    // As corvid refuses a chart without data: a blank page fed or the pen
    // lifted helps no one.
    std::fprintf(stderr, "penplot: %s: the plot file draws nothing; nothing sent\n", run.input.c_str());
    return EXIT_BAD_INPUT;
  }
  DevicePlotOptions options;
  options.config_name = run.config;
  options.input_name = run.input;
  options.output = run.output;
  options.device_text = run.device_text;
  options.ports = &run.ports;
  options.outputs.limits = run.limits;
  // The plot file and the configuration are listed as own files, so that plot_through_module
  // refuses an output that would write over either.
  for (const std::string& read : {run.input, run.config}) {
    OwnFile file;
    if (own_file_of(read, &file)) options.outputs.own_files.push_back(file);
  }
  // A reader that went away is a failed write, told by the module, not a
  // signal that ends penplot before term has run.
  std::signal(SIGPIPE, SIG_IGN);
  // The old request is cleared before catching begins, so that a break made from then on is not
  // lost.
  clear_plot_break();
  catch_plot_breaks();
  DevicePlotReport report;
  DevicePlotEnd end = plot_through_module(image, commands, options, &report);
  // BAD_INPUT can come before any call was worked out, so the counts and notes drawn from the
  // report are left out and its message alone is told.
  if (run.verbose && end != DevicePlotEnd::BAD_INPUT) tell_counts(report, device.model);
  if (end != DevicePlotEnd::BAD_INPUT && !report.pens_note.empty())
    std::fprintf(stderr, "penplot: %s: %s\n", run.input.c_str(), report.pens_note.c_str());
  const Page& page = report.calls_made.page;
  // A scale below 1 means the drawing was shrunk to fit: 0.75 is told as "scaled to 75%".
  if (end != DevicePlotEnd::BAD_INPUT && page.scale < 1)
    std::fprintf(stderr,
                 "penplot: %s: the drawing, %.3f x %.3f inches, is larger than the plot size %.3f x %.3f "
                 "inches; scaled to %.0f%%\n",
                 run.input.c_str(), report.calls_made.drawing.width(), report.calls_made.drawing.height(),
                 device.xwid, device.ywid, page.scale * 100);
  switch (end) {
    case DevicePlotEnd::SENT: return EXIT_SENT;
    // The bytes already gone are told because the output may hold part of the plot. The status is
    // the same as for a failure.
    case DevicePlotEnd::STOPPED:
      std::fprintf(stderr, "penplot: stopped; %llu bytes had gone to %s\n",
                   static_cast<unsigned long long>(report.bytes_sent), report.output.c_str());
      return EXIT_FAILED;
    case DevicePlotEnd::BAD_INPUT: std::fprintf(stderr, "penplot: %s\n", report.message.c_str()); return EXIT_BAD_INPUT;
    case DevicePlotEnd::FAILED:
      std::fprintf(stderr, "penplot: %s: %s\n", run.config.c_str(), report.message.c_str());
      return EXIT_FAILED;
  }
  return EXIT_FAILED;
}

}  // namespace penplot
