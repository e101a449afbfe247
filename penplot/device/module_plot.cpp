#include "penplot/device/module_plot.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <span>
#include <stdexcept>

#include "drivers/format/drvdata.h"
#include "drivers/runtime/machine.h"
#include "penplot/device/device_outputs.h"
#include "penplot/device/device_pens.h"
#include "penplot/device/module_memory.h"
#include "penplot/device/module_messages.h"
#include "penplot/device/module_services.h"
#include "penplot/device/output_name.h"
#include "penplot/device/plot_break.h"
#include "penplot/page/device_settings.h"
#include "platform/pc/crt_format.h"

namespace penplot {

using drivers::runtime::Budget;
using drivers::runtime::CallEnd;
using drivers::runtime::CallFrame;
using drivers::runtime::CallResult;
using drivers::runtime::FarAddress;
using drivers::runtime::linear;
using drivers::runtime::Machine;

const char* const ENTRY_NAMES[6] = {"saveadd", "init", "setpen", "line", "plot", "term"};

namespace {

enum Entry { SAVEADD, INIT, SETPEN, LINE, PLOT, TERM };

// The emulated PC during a plot, in paragraphs: the plotting program's data
// (the texts it passes, and the count of a batch), a 16 KiB stack (its top
// 4 KiB hold the frames of a batch of line calls, so that each call has
// 12 KiB below its frame), the host's page (the two routines, and the
// caller that makes a batch of line calls), then the image; what lies above
// it up to 640 KiB is the module's to ask for. Each on pages of its own,
// and the module's memory from the page after the image's last: the
// emulator translates code a 4 KiB page at a time, and this one takes a
// slow path for every store the module makes.
constexpr uint16_t PAGE_PARAGRAPHS = 0x100;
constexpr uint16_t DATA_SEGMENT = 0x0100;
constexpr uint16_t STACK_SEGMENT = 0x0200;
constexpr uint32_t STACK_TOP = 0x4000;
constexpr uint16_t HOST_SEGMENT = 0x0600;
constexpr uint16_t IMAGE_SEGMENT = 0x0700;
constexpr uint16_t MEMORY_END = 0xA000;
constexpr uint16_t BREAK_OFFSET = 0;
constexpr uint16_t ERROR_OFFSET = 8;
constexpr uint16_t CALLER_OFFSET = 0x10;
constexpr uint16_t LINE_POINTER = 0x80;
// The batch: its count and the calls made in the data segment; in the
// stack, from BATCH_FRAMES, each call's frame as a far call leaves it (the
// return into the caller, then x1, y1, x2, y2), 12 KiB of stack below the
// first. The host writes them all at once, so the module's own stores are
// the only ones a stroke costs.
constexpr uint16_t BATCH_COUNT = 0x100;
constexpr uint16_t BATCH_DONE = 0x102;
constexpr uint16_t BATCH_FRAMES = 0x3000;
constexpr uint16_t FRAME_BYTES = 12;
constexpr std::size_t MAX_BATCH = 256;
// The interrupt the caller raises before each call, where the call's
// budget begins afresh; raised anywhere else it is no service at all.
constexpr uint8_t BATCH_INTERRUPT = 0xF2;
static_assert(BATCH_FRAMES + FRAME_BYTES * MAX_BATCH <= STACK_TOP - 4, "the frames stay below the machine's return");
static_assert(BATCH_FRAMES >= 8192 + 4096, "each line call has 8 KiB of stack and more");

struct BatchCaller {
  std::vector<uint8_t> code;
  uint16_t back;     // where each line call returns, from CALLER_OFFSET
  uint16_t restart;  // the INT that begins each call
};

// The caller: each frame of the batch in turn, SP set to it, DS and ES to
// the program's data, a far jump into line, which returns to `back`; the
// first negative result ends the batch; the calls made are counted at
// BATCH_DONE. One start of the emulator then serves a whole batch.
BatchCaller batch_caller() {
  auto lo = [](unsigned v) { return static_cast<uint8_t>(v & 0xFF); };
  auto hi = [](unsigned v) { return static_cast<uint8_t>(v >> 8); };
  std::vector<uint8_t> c = {0xB8, lo(DATA_SEGMENT), hi(DATA_SEGMENT),  // mov ax, DATA
                            0x8E, 0xD8};                                // mov ds, ax
  const std::size_t next = c.size();
  c.insert(c.end(), {0xA1, lo(BATCH_DONE), hi(BATCH_DONE),          // next: mov ax, [done]
                     0x3B, 0x06, lo(BATCH_COUNT), hi(BATCH_COUNT),  // cmp ax, [count]
                     0x73, 0x00});                                  // jae done
  const std::size_t jae = c.size() - 1;
  c.insert(c.end(), {0xBB, FRAME_BYTES, 0x00,                        // mov bx, FRAME_BYTES
                     0xF7, 0xE3,                                     // mul bx
                     0x05, lo(BATCH_FRAMES), hi(BATCH_FRAMES),       // add ax, BATCH_FRAMES
                     0x89, 0xC4,                                     // mov sp, ax
                     0xB8, lo(DATA_SEGMENT), hi(DATA_SEGMENT),       // mov ax, DATA
                     0x8E, 0xD8,                                     // mov ds, ax
                     0x8E, 0xC0});                                   // mov es, ax
  const std::size_t restart = c.size();
  c.insert(c.end(), {0xCD, BATCH_INTERRUPT,                                   // int BATCH: the budget afresh
                     0x31, 0xC0,                                              // xor ax, ax
                     0x2E, 0xFF, 0x2E, lo(LINE_POINTER), hi(LINE_POINTER)});  // jmp far [cs:line]
  const std::size_t back = c.size();
  c.insert(c.end(), {0x85, 0xC0,   // back: test ax, ax
                     0x78, 0x00});  // js done
  const std::size_t js = c.size() - 1;
  c.insert(c.end(), {0xBB, lo(DATA_SEGMENT), hi(DATA_SEGMENT),     // mov bx, DATA
                     0x8E, 0xDB,                                    // mov ds, bx
                     0xFF, 0x06, lo(BATCH_DONE), hi(BATCH_DONE),    // inc word [done]
                     0xEB, 0x00});                                  // jmp next
  c.back() = static_cast<uint8_t>(static_cast<int>(next) - static_cast<int>(c.size()));
  const std::size_t done = c.size();
  c.insert(c.end(), {0xBC, lo(STACK_TOP - 4), hi(STACK_TOP - 4),  // done: mov sp, the machine's return
                     0xCB});                                         // retf
  c[jae] = static_cast<uint8_t>(done - (jae + 1));
  c[js] = static_cast<uint8_t>(done - (js + 1));
  return {c, static_cast<uint16_t>(CALLER_OFFSET + back), static_cast<uint16_t>(CALLER_OFFSET + restart)};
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
    shown_ = false;
  }
  // A message of its own line, the progress line going on below it.
  void note(const std::string& text) {
    end();
    std::fprintf(stderr, "penplot: %s\n", text.c_str());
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
        outputs_(*options.ports, block.baud(), options.outputs),
        memory_(0, MEMORY_END),
        services_{outputs_, memory_, [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); },
                  [this] { progress_.sent(); }, options.retry_wait_ms},
        progress_(outputs_) {
    services_.max_call_bytes = options.max_call_bytes;
    add_dos_services(table_, services_);
    add_bios_services(table_, services_);
    add_plot_callbacks(table_, services_);
    outputs_.watch().on_tick([this] { progress_.sent(); });
    outputs_.watch().on_note([this](const std::string& text) { progress_.note(text); });
  }

  // The host's page and the image, loaded as one: the caller of a batch
  // must lie where the machine lets a call start.
  bool load(const std::vector<uint8_t>& image) {
    machine_ = std::make_unique<Machine>(table_);
    std::vector<uint8_t> bytes(16 * PAGE_PARAGRAPHS, 0);
    callback_code(BREAK_INTERRUPT, bytes.data() + BREAK_OFFSET);
    callback_code(ERROR_INTERRUPT, bytes.data() + ERROR_OFFSET);
    BatchCaller caller = batch_caller();
    std::copy(caller.code.begin(), caller.code.end(), bytes.begin() + CALLER_OFFSET);
    back_ = caller.back;
    restart_ = caller.restart;
    drivers::FarAddress line = block_.line();
    drivers::put_word(bytes.data() + LINE_POINTER, line.offset);
    drivers::put_word(bytes.data() + LINE_POINTER + 2, static_cast<uint16_t>(IMAGE_SEGMENT + line.segment));
    bytes.insert(bytes.end(), image.begin(), image.end());
    image_size_ = static_cast<uint32_t>(image.size());
    count_stores_of_image();
    if (!machine_->load(HOST_SEGMENT, bytes.data(), bytes.size())) return false;
    uint32_t end = linear(IMAGE_SEGMENT, 0) + image_size_;
    uint32_t first = (end + 16 * PAGE_PARAGRAPHS - 1) / (16 * PAGE_PARAGRAPHS) * PAGE_PARAGRAPHS;
    memory_ = ModuleMemory(static_cast<uint16_t>(first), MEMORY_END);
    return true;
  }

  // One entry call; false (with the message) when it failed. A failure
  // that left the module in no state to run again sets dead_.
  bool call(Entry e, std::vector<uint16_t> args) {
    drivers::FarAddress at = far_of(e);
    const FarAddress entry{static_cast<uint16_t>(IMAGE_SEGMENT + at.segment), at.offset};
    services_.begin_call();
    if (e != TERM) checkpoint();
    CallResult r =
        in_image(entry) ? machine_->call(entry, args, frame(), budget(e)) : CallResult{CallEnd::BAD_CALL, -1};
    ++report_->calls[e];
    count_stores(r);
    return ended(e, r);
  }

  // Strokes through line, a batch at a time; false (with the message) when
  // a call failed. Stops between batches when the user asked to.
  bool lines(std::span<const DeviceLine> list, const std::function<void(std::size_t)>& done) {
    drivers::FarAddress at = block_.line();
    if (!in_image({static_cast<uint16_t>(IMAGE_SEGMENT + at.segment), at.offset}))
      return call(LINE, {0, 0, 0, 0});
    std::vector<uint8_t> frames(FRAME_BYTES * MAX_BATCH);
    for (std::size_t first = 0; first < list.size(); first += MAX_BATCH) {
      if (plot_break_requested()) return true;
      const std::size_t n = std::min(MAX_BATCH, list.size() - first);
      uint8_t head[4];
      drivers::put_word(head, static_cast<uint16_t>(n));
      drivers::put_word(head + 2, 0);
      for (std::size_t i = 0; i < n; ++i) {
        const DeviceLine& l = list[first + i];
        const int v[6] = {back_, HOST_SEGMENT, l.x1, l.y1, l.x2, l.y2};
        for (int k = 0; k < 6; ++k)
          drivers::put_word(frames.data() + FRAME_BYTES * i + 2 * k, static_cast<uint16_t>(v[k]));
      }
      checkpoint();
      // The frames lie in memory of the host's own: a write that fails there
      // is the emulator's failure, not the module's.
      if (!machine_->write(linear(DATA_SEGMENT, BATCH_COUNT), head, sizeof head) ||
          !machine_->write(linear(STACK_SEGMENT, BATCH_FRAMES), frames.data(), FRAME_BYTES * n))
        return ended(LINE, CallResult{CallEnd::CRASHED, -1});
      services_.begin_call();
      CallResult r = machine_->call_batch({HOST_SEGMENT, CALLER_OFFSET}, frame(), budget(LINE),
                                          {{HOST_SEGMENT, restart_}, static_cast<uint32_t>(n)});
      // Each call began at the caller's restart; the last one begun is the
      // one that failed, when the batch did not end whole.
      count_stores(r);
      const std::size_t begun = std::min<std::size_t>(r.restarts, n);
      const bool whole = r.end == CallEnd::RETURNED && r.ax >= 0 && begun == n;
      report_->calls[LINE] += static_cast<int>(begun);
      done(first + (whole ? n : begun > 0 ? begun - 1 : 0));
      if (!whole && !ended(LINE, r)) return false;
    }
    return true;
  }

  int last_ax() const { return last_ax_; }
  bool recovered() const { return recovered_; }
  bool dead() const { return dead_; }

  bool set_name(const std::string& name) {
    outputs_.allow(name);
    std::vector<uint8_t> text(name.begin(), name.end());
    text.push_back(0);
    return text.size() <= 256 && machine_->write(linear(DATA_SEGMENT, 0), text.data(), text.size());
  }

  DeviceOutputs& outputs() { return outputs_; }
  ModuleServices& services() { return services_; }
  Progress& progress() { return progress_; }

 private:
  static CallFrame frame() { return CallFrame{DATA_SEGMENT, STACK_SEGMENT, STACK_TOP}; }

  // The module's own pages are its image's, not the host's before it.
  void count_stores_of_image() {
    const uint32_t begin = linear(IMAGE_SEGMENT, 0);
    machine_->count_code_page_stores(options_.count_code_page_stores, begin, begin + image_size_);
  }

  void count_stores(const CallResult& r) {
    report_->image_code_stores += r.image_code_stores;
    report_->other_code_stores += r.other_code_stores;
  }

  // What the module may have changed, taken before each call: from the
  // program's data up to the end of the module's highest block.
  void checkpoint() {
    const uint32_t begin = linear(DATA_SEGMENT, 0), end = linear(memory_.high(), 0);
    snapshot_.resize(end - begin);
    have_snapshot_ = machine_->read(begin, snapshot_.data(), snapshot_.size());
  }

  // A new emulator holding the last checkpoint, once.
  bool recover() {
    if (!have_snapshot_ || recovered_) return false;
    recovered_ = true;
    const uint32_t begin = linear(DATA_SEGMENT, 0), host = linear(HOST_SEGMENT, 0);
    const uint32_t image_end = linear(IMAGE_SEGMENT, 0) + image_size_;
    try {
      machine_ = std::make_unique<Machine>(table_);
    } catch (const std::runtime_error&) {
      return false;
    }
    count_stores_of_image();
    const uint8_t* at = snapshot_.data();
    return machine_->load(HOST_SEGMENT, at + (host - begin), image_end - host) &&
           machine_->write(begin, at, host - begin) &&
           machine_->write(image_end, at + (image_end - begin), snapshot_.size() - (image_end - begin));
  }
  // term may draw a whole page (a printer's module draws its bands there).
  Budget budget(Entry e) const {
    return e == TERM ? Budget{options_.entry_instructions * TERM_CALLS_WORTH, options_.term_host_ns}
                     : Budget{options_.entry_instructions, options_.entry_host_ns};
  }

  // An entry's address must lead into the image itself, not to the host's
  // page loaded before it.
  bool in_image(FarAddress a) const {
    uint32_t at = linear(a.segment, a.offset), begin = linear(IMAGE_SEGMENT, 0);
    return at >= begin && at < begin + image_size_;
  }

  // Whether call r of entry e went well; the message of the first failure.
  bool ended(Entry e, const CallResult& r) {
    last_ax_ = r.ax;
    if (r.end == CallEnd::RETURNED && r.ax >= 0) return true;
    // An emulator that failed is replaced by a new one in the state the
    // last call found, so that term can still put the pen away.
    dead_ = !machine_->alive() && !recover();
    if (report_->message.empty()) {
      std::string what = std::string("the module's ") + ENTRY_NAMES[e] + " " +
                         what_ended(r, budget(e));
      if (e == LINE || e == PLOT) what += platform::crt_format(" on call %d", report_->calls[e]);
      if (!outputs_.problem().empty()) what += "; " + outputs_.problem();
      report_->message = what;
    }
    return false;
  }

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
  uint32_t image_size_ = 0;
  uint16_t back_ = 0;
  uint16_t restart_ = 0;
  std::vector<uint8_t> snapshot_;
  bool have_snapshot_ = false;
  bool recovered_ = false;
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
  if (!output_is_mapped(report->output, *options.ports, &report->message) ||
      !output_spares_inputs(report->output, *options.ports, options.outputs.own_files, &report->message))
    return DevicePlotEnd::BAD_INPUT;
  DeviceCalls& calls = report->calls_made;
  if (!device_calls(commands, device, dots, options.device_text, &calls, &report->message))
    return DevicePlotEnd::FAILED;

  ModulePlot plot(block, options, report);
  try {
    if (!plot.load(image)) {
      report->message = options.config_name + ": the module does not fit into the PC's memory";
      return DevicePlotEnd::BAD_INPUT;
    }
  } catch (const std::runtime_error& e) {
    report->message = e.what();  // no emulator to run the module in
    return DevicePlotEnd::FAILED;
  }
  plot.progress().set_total(calls.lines.size() + calls.chars.size());
  // setpen before the first line of each pen, the plot's pens counted round
  // the device's.
  const int npens = block.npens();
  report->pens_note = shared_pens_note(calls.highest_pen, npens);
  int pen_now = 0;
  auto take_pen = [&](int plot_pen) {
    const int pen = device_pen(plot_pen, npens);
    if (pen == pen_now) return true;
    pen_now = pen;
    return plot.call(SETPEN, {word(pen)});
  };
  // The lines a run of one pen at a time.
  auto send_lines = [&](const std::vector<DeviceLine>& list, const std::function<void(std::size_t)>& done) {
    for (std::size_t first = 0, end = 0; first < list.size(); first = end) {
      if (plot_break_requested()) return true;
      const int pen = device_pen(list[first].pen, npens);
      for (end = first + 1; end < list.size() && device_pen(list[end].pen, npens) == pen;) ++end;
      if (!take_pen(list[first].pen)) return false;
      if (!plot.lines({list.data() + first, end - first}, [&](std::size_t n) { done(first + n); })) return false;
    }
    return true;
  };
  bool ok = plot.call(SAVEADD, {BREAK_OFFSET, HOST_SEGMENT, ERROR_OFFSET, HOST_SEGMENT}) &&
            plot.set_name(report->output) && plot.call(INIT, {0});
  bool opened = ok;
  const int first_pen = !calls.lines.empty() ? calls.lines.front().pen
                        : !calls.chars.empty() ? calls.chars.front().pen
                                               : 1;
  if (ok) ok = take_pen(first_pen);
  std::size_t done = 0;
  if (ok) ok = send_lines(calls.lines, [&](std::size_t n) { plot.progress().done(done = n); });
  for (const DeviceChar& ch : calls.chars) {
    if (!ok || plot_break_requested()) break;
    ok = take_pen(ch.pen) && plot.call(PLOT, {word(ch.x), word(ch.y), word(ch.c), word(ch.h), word(ch.a)});
    if (ok && plot.last_ax() == 1) {
      std::vector<DeviceLine> strokes;
      ok = char_lines(ch, calls.page, dots, &strokes, &report->message) && send_lines(strokes, [](std::size_t) {});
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
  const bool kept = plot.outputs().close_all(ok && !stopped && !plot.outputs().refused_own_file());
  report->bytes_sent = plot.outputs().bytes_sent();
  report->opened = plot.outputs().opened();
  report->break_tests = plot.services().break_tests;
  report->error_calls = plot.services().error_calls;
  report->retry_pauses = plot.services().retry_pauses;
  report->recovered = plot.recovered();
  // An output over the plot's own files is refused as the command line's is.
  if (plot.outputs().refused_own_file()) {
    report->message = "the module" + plot.outputs().own_file_problem().substr(2);
    return DevicePlotEnd::BAD_INPUT;
  }
  // Entries that all succeed without opening anything sent the plot
  // nowhere: a module that does not plot (yet), told as a failure.
  if (ok && !stopped && report->opened.empty()) {
    report->message = "the module's entries all returned success, but it opened no output: nothing was plotted";
    if (!plot.outputs().problem().empty()) report->message += "; " + plot.outputs().problem();
    return DevicePlotEnd::FAILED;
  }
  if (ok && !kept) {
    report->message = "the output was not written whole: " + plot.outputs().problem();
    return DevicePlotEnd::FAILED;
  }
  if (stopped) return DevicePlotEnd::STOPPED;
  return ok ? DevicePlotEnd::SENT : DevicePlotEnd::FAILED;
}

}  // namespace penplot
