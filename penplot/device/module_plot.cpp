#include "penplot/device/module_plot.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "drivers/format/drvdata.h"
#include "drivers/runtime/machine.h"
#include "penplot/device/device_outputs.h"
#include "penplot/device/module_memory.h"
#include "penplot/device/module_services.h"
#include "penplot/device/output_name.h"
#include "penplot/device/plot_break.h"
#include "penplot/device_settings.h"
#include "platform/pc/crt_format.h"

namespace penplot {

using drivers::runtime::Budget;
using drivers::runtime::CallEnd;
using drivers::runtime::CallFrame;
using drivers::runtime::CallResult;
using drivers::runtime::FarAddress;
using drivers::runtime::linear;
using drivers::runtime::Machine;
using drivers::runtime::ServiceTable;

const char* const ENTRY_NAMES[6] = {"saveadd", "init", "setpen", "line", "plot", "term"};

namespace {

enum Entry { SAVEADD, INIT, SETPEN, LINE, PLOT, TERM };

// The emulated PC during a plot, in paragraphs: the two routines, the
// plotting program's data (the texts it passes), a 4 KiB stack, then the
// image; what lies above it up to 640 KiB is the module's to ask for. Each
// on a 4 KiB page of its own, and the module's memory from the page after
// the image's last: the emulator translates code a page at a time and drops
// the translation of a page written to, so a stack or data beside code would
// have every push translate it again.
constexpr uint16_t PAGE_PARAGRAPHS = 0x100;
constexpr uint16_t CALLBACK_SEGMENT = 0x0100;
constexpr uint16_t DATA_SEGMENT = 0x0200;
constexpr uint16_t STACK_SEGMENT = 0x0300;
constexpr uint32_t STACK_TOP = 0x1000;
constexpr uint16_t IMAGE_SEGMENT = 0x0400;
constexpr uint16_t MEMORY_END = 0xA000;
constexpr uint16_t BREAK_OFFSET = 0;
constexpr uint16_t ERROR_OFFSET = 8;

std::string what_ended(const CallResult& r, uint64_t instructions) {
  switch (r.end) {
    case CallEnd::RETURNED: return platform::crt_format("returned %d", r.ax);
    case CallEnd::FAULT: return "faulted: it reached memory outside the emulated PC, or the CPU stopped it";
    case CallEnd::BUDGET:
      return platform::crt_format("did not return within %llu instructions (a loop?)",
                                  static_cast<unsigned long long>(instructions));
    case CallEnd::HALTED: return "halted the CPU";
    case CallEnd::UNSUPPORTED_INT:
      return platform::crt_format("called INT %02Xh function %02Xh, which penplot does not serve", r.interrupt,
                                  r.function);
    case CallEnd::PORT_IO: return "used port I/O, which a module may not";
    case CallEnd::INVALID_OPCODE: return "ran into an invalid instruction";
    case CallEnd::BAD_CALL: return "cannot be called: its address lies outside the module";
  }
  return "ended";
}

// The progress line, once the output has taken more than a second.
class Progress {
 public:
  using Clock = std::chrono::steady_clock;
  explicit Progress(const DeviceOutputs& outputs) : outputs_(outputs) {}

  void set_total(std::size_t calls) { total_ = calls; }
  void done(std::size_t calls) { done_ = calls; }
  void sent() {
    auto now = Clock::now();
    double elapsed = std::chrono::duration<double>(now - start_).count();
    if (elapsed < 1 || now - last_ < std::chrono::milliseconds(500)) return;
    last_ = now;
    double bytes = static_cast<double>(outputs_.bytes_sent());
    double rate = bytes / elapsed;
    double expected = done_ > 0 ? bytes * static_cast<double>(total_) / static_cast<double>(done_) : bytes;
    double left = rate > 0 ? std::max(0.0, expected - bytes) / rate : 0;
    std::fprintf(stderr, "\rpenplot: %.0f bytes sent, %.0f bytes/s, about %d:%02d left ", bytes, rate,
                 static_cast<int>(left) / 60, static_cast<int>(left) % 60);
    shown_ = true;
  }
  void end() {
    if (shown_) std::fputc('\n', stderr);
  }

 private:
  const DeviceOutputs& outputs_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_ = start_;
  std::size_t total_ = 0, done_ = 0;
  bool shown_ = false;
};

class ModulePlot {
 public:
  ModulePlot(const drivers::drvdata& block, const DevicePlotOptions& options, DevicePlotReport* report)
      : block_(block),
        options_(options),
        report_(report),
        outputs_(*options.ports, block.baud()),
        memory_(0, MEMORY_END),
        services_{outputs_, memory_, [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); },
                  [this] { progress_.sent(); }, options.retry_wait_ms},
        progress_(outputs_) {
    add_dos_services(table_, services_);
    add_bios_services(table_, services_);
    add_plot_callbacks(table_, services_);
  }

  bool load(const std::vector<uint8_t>& image) {
    machine_ = std::make_unique<Machine>(table_);
    uint8_t code[CALLBACK_CODE_BYTES];
    callback_code(BREAK_INTERRUPT, code);
    machine_->write(linear(CALLBACK_SEGMENT, BREAK_OFFSET), code, sizeof code);
    callback_code(ERROR_INTERRUPT, code);
    machine_->write(linear(CALLBACK_SEGMENT, ERROR_OFFSET), code, sizeof code);
    if (!machine_->load(IMAGE_SEGMENT, image.data(), image.size())) return false;
    uint32_t end = linear(IMAGE_SEGMENT, 0) + static_cast<uint32_t>(image.size());
    uint32_t first = (end + 16 * PAGE_PARAGRAPHS - 1) / (16 * PAGE_PARAGRAPHS) * PAGE_PARAGRAPHS;
    memory_ = ModuleMemory(static_cast<uint16_t>(first), MEMORY_END);
    return true;
  }

  // One entry call; false (with the message) when it failed. A failure
  // that left the module in no state to run again sets dead_.
  bool call(Entry e, std::vector<uint16_t> args) {
    drivers::FarAddress at = far_of(e);
    uint64_t instructions = options_.entry_instructions * (e == TERM ? TERM_CALLS_WORTH : 1);
    CallResult r = machine_->call({static_cast<uint16_t>(IMAGE_SEGMENT + at.segment), at.offset}, args,
                                  CallFrame{DATA_SEGMENT, STACK_SEGMENT, STACK_TOP},
                                  Budget{instructions, e == TERM ? TERM_HOST_NS : ENTRY_HOST_NS});
    ++report_->calls[e];
    last_ax_ = r.ax;
    if (r.end == CallEnd::RETURNED && r.ax >= 0) return true;
    dead_ = r.end != CallEnd::RETURNED;
    if (report_->message.empty()) {
      std::string what = std::string("the module's ") + ENTRY_NAMES[e] + " " +
                         what_ended(r, instructions);
      if (e == LINE || e == PLOT) what += platform::crt_format(" on call %d", report_->calls[e]);
      if (!outputs_.problem().empty()) what += "; " + outputs_.problem();
      report_->message = what;
    }
    return false;
  }
  int last_ax() const { return last_ax_; }
  bool dead() const { return dead_; }

  bool set_name(const std::string& name) {
    std::vector<uint8_t> text(name.begin(), name.end());
    text.push_back(0);
    return text.size() <= 256 && machine_->write(linear(DATA_SEGMENT, 0), text.data(), text.size());
  }

  DeviceOutputs& outputs() { return outputs_; }
  ModuleServices& services() { return services_; }
  Progress& progress() { return progress_; }

 private:
  drivers::FarAddress far_of(Entry e) const {
    switch (e) {
      case SAVEADD: return block_.saveadd();
      case INIT: return block_.init();
      case SETPEN: return block_.setpen();
      case LINE: return block_.line();
      case PLOT: return block_.plot();
      case TERM: return block_.term();
    }
    return {0, 0};
  }

  const drivers::drvdata& block_;
  const DevicePlotOptions& options_;
  DevicePlotReport* report_;
  DeviceOutputs outputs_;
  ModuleMemory memory_;
  ServiceTable table_;
  ModuleServices services_;
  Progress progress_;
  std::unique_ptr<Machine> machine_;
  int last_ax_ = 0;
  bool dead_ = false;
};

uint16_t word(int v) {
  return static_cast<uint16_t>(v);
}

}  // namespace

DevicePlotEnd plot_through_module(const std::vector<uint8_t>& image, const PlotCommands& commands,
                                  const DevicePlotOptions& options, DevicePlotReport* report) {
  std::vector<uint8_t> copy(image);
  drivers::drvdata block(copy.data());
  DeviceSettings device;
  if (!device_settings_of(options.config_name, image, &device, &report->message)) return DevicePlotEnd::BAD_INPUT;
  DotArea dots{block.xdpi(), block.ydpi(), block.xmax(), block.ymax()};
  auto sane = [](double dpi) { return std::isfinite(dpi) && dpi > 0 && dpi <= 32767; };
  if (!sane(dots.xdpi) || !sane(dots.ydpi)) {
    report->message = options.config_name + ": " +
                      platform::crt_format("the device's resolution %g x %g dots per inch makes no plot",
                                           dots.xdpi, dots.ydpi);
    return DevicePlotEnd::BAD_INPUT;
  }
  report->output = init_output_name(block, options.input_name, options.output);
  if (!output_is_mapped(report->output, *options.ports, &report->message)) return DevicePlotEnd::BAD_INPUT;
  DeviceCalls& calls = report->calls_made;
  if (!device_calls(commands, device, dots, options.device_text, &calls, &report->message))
    return DevicePlotEnd::FAILED;

  ModulePlot plot(block, options, report);
  if (!plot.load(image)) {
    report->message = options.config_name + ": the module does not fit into the PC's memory";
    return DevicePlotEnd::BAD_INPUT;
  }
  plot.progress().set_total(calls.lines.size() + calls.chars.size());
  bool ok = plot.call(SAVEADD, {BREAK_OFFSET, CALLBACK_SEGMENT, ERROR_OFFSET, CALLBACK_SEGMENT}) &&
            plot.set_name(report->output) && plot.call(INIT, {0});
  bool opened = ok;
  if (ok) ok = plot.call(SETPEN, {1});
  std::size_t done = 0;
  auto lines = [&](const std::vector<DeviceLine>& list) {
    for (const DeviceLine& l : list) {
      if (!ok || plot_break_requested()) return;
      ok = plot.call(LINE, {word(l.x1), word(l.y1), word(l.x2), word(l.y2)});
    }
  };
  for (const DeviceLine& l : calls.lines) {
    if (!ok || plot_break_requested()) break;
    ok = plot.call(LINE, {word(l.x1), word(l.y1), word(l.x2), word(l.y2)});
    plot.progress().done(++done);
  }
  for (const DeviceChar& ch : calls.chars) {
    if (!ok || plot_break_requested()) break;
    ok = plot.call(PLOT, {word(ch.x), word(ch.y), word(ch.c), word(ch.h), word(ch.a)});
    if (ok && plot.last_ax() == 1) {
      std::vector<DeviceLine> strokes;
      if (!char_lines(ch, calls.page, dots, &strokes, &report->message)) ok = false;
      lines(strokes);
      ++report->chars_drawn;
    } else if (ok) {
      ++report->chars_lettered;
    }
    plot.progress().done(++done);
  }
  const bool stopped = plot_break_requested();
  if (ok && !stopped) ok = plot.call(SETPEN, {0});
  // term closes what init opened, also after a failure or a stop, as long
  // as the module is still in a state to run.
  if (opened && !plot.dead()) {
    bool term_ok = plot.call(TERM, {});
    ok = ok && term_ok;
  }
  plot.progress().end();
  const bool kept = plot.outputs().close_all(ok && !stopped);
  report->bytes_sent = plot.outputs().bytes_sent();
  report->opened = plot.outputs().opened();
  report->break_tests = plot.services().break_tests;
  report->error_calls = plot.services().error_calls;
  if (ok && !kept) {
    report->message = "the output was not written whole: " + plot.outputs().problem();
    return DevicePlotEnd::FAILED;
  }
  if (stopped) return DevicePlotEnd::STOPPED;
  return ok ? DevicePlotEnd::SENT : DevicePlotEnd::FAILED;
}

}  // namespace penplot
