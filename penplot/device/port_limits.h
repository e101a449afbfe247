// The bounds of one plot's output, which the user sees in --help and may
// set on the command line: the bytes all outputs take together, the outputs
// the module may open, and how long a device may take nothing before the
// plot fails. A module is the user's guest, and a device may stall: neither
// holds penplot past these, and Ctrl-C ends every wait (see plot_break.h).
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace penplot {

struct PortLimits {
  // A page of a 600 dpi printer in raster is some 4 MB; a plot file is at
  // most 64 MB of commands.
  uint64_t max_bytes = uint64_t{256} << 20;
  int max_opens = 64;
  // 0: as long as the device wants.
  int timeout_seconds = 60;
  // How long a device may take nothing before the user is told, once.
  int note_seconds = 5;
};
// After Ctrl-C, how long a device that takes nothing is still waited on
// for the end of the plot (term's pen-up); a second Ctrl-C ends it at once.
constexpr int STOP_GRACE_SECONDS = 3;
// The clock of every wait: progress and the break are looked at this often.
constexpr int WAIT_TICK_MS = 200;

// --timeout SECONDS, --max-bytes N, --max-files N: "timeout", "max-bytes"
// or "max-files" and the value. False with why.
bool set_port_limit(std::string_view option, std::string_view value, PortLimits* limits, std::string* error);

// The limits of one plot, and what happens while an output waits: a tick
// on the clock (the progress line) and notes for the user (a device that
// takes nothing).
class PortWatch {
 public:
  using Clock = std::chrono::steady_clock;
  PortWatch();
  explicit PortWatch(const PortLimits& limits) : PortWatch() { limits_ = limits; }

  const PortLimits& limits() const { return limits_; }
  void on_tick(std::function<void()> tick) { tick_ = std::move(tick); }
  void on_note(std::function<void(const std::string&)> note) { note_ = std::move(note); }
  void tick() const {
    if (tick_) tick_();
  }
  void note(const std::string& text) const {
    if (note_) note_(text);
  }

  // n more bytes for the plot's outputs; false (why) past max_bytes.
  bool count_bytes(uint64_t n, std::string* error);
  // One more output opened; false (why) past max_opens.
  bool count_open(std::string* error);

 private:
  PortLimits limits_;
  uint64_t bytes_ = 0;
  int opens_ = 0;
  std::function<void()> tick_;
  std::function<void(const std::string&)> note_;
};

// One output's waits for its device, since the device last took a byte:
// the clock runs across writes, so that a module trying again does not
// start it afresh, and an output that ran out of time stays failed. name is
// the DOS device, for the messages.
class PortStall {
 public:
  PortStall(const PortWatch& watch, const std::string& name) : watch_(watch), name_(name) {}
  // A new output: the clock from now.
  void restart(const std::string& name);
  // The device took bytes.
  void progress() { since_ = PortWatch::Clock::now(); }
  // Whether to wait on: false with why ("stopped", or the timeout) when the
  // user stopped the plot and the device took nothing in the grace, when
  // the user asked twice, past the timeout, and ever after. Tells the user
  // once when the device has taken nothing for a while.
  bool go_on(std::string* why);
  // Why the waits ended for good, "" while they have not.
  const std::string& failed() const { return failed_; }

 private:
  const PortWatch& watch_;
  std::string name_;
  PortWatch::Clock::time_point since_ = PortWatch::Clock::now();
  PortWatch::Clock::time_point break_seen_{};
  bool noted_ = false;
  std::string failed_;
};

}  // namespace penplot
