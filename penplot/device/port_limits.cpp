/*
 * Checks the limits a user sets and enforces them while a plot runs. PortWatch holds the totals of
 * bytes and opens, and refuses a request that would pass a limit before counting it. PortStall
 * times one output: its user calls progress() when bytes are taken and go_on() while none are, and
 * once go_on() returns false it keeps doing so until restart().
 */
#include "penplot/device/port_limits.h"

#include <charconv>
#include <cstdio>

#include "penplot/device/plot_break.h"

namespace penplot {

namespace {

// The whole text must be the number: from_chars stops at the s of "60s", so end falls short and it
// is refused, as are an empty text and a minus sign.
bool read_number(std::string_view text, uint64_t low, uint64_t high, uint64_t* value) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
  *value = v;
  return true;
}

}  // namespace

bool set_port_limit(std::string_view option, std::string_view value, PortLimits* limits, std::string* error) {
  uint64_t v = 0;
  if (option == "timeout") {
    if (!read_number(value, 0, 86400, &v)) {
      *error = "--timeout wants the seconds from 0 (wait as long as the device wants) to 86400, not '" +
               std::string(value) + "'";
      return false;
    }
    limits->timeout_seconds = static_cast<int>(v);
  } else if (option == "max-bytes") {
    if (!read_number(value, 1, uint64_t{1} << 40, &v)) {
      *error = "--max-bytes wants a count of bytes from 1 to 2^40, not '" + std::string(value) + "'";
      return false;
    }
    limits->max_bytes = v;
  } else if (option == "max-files") {
    if (!read_number(value, 1, 10000, &v)) {
      *error = "--max-files wants a count from 1 to 10000, not '" + std::string(value) + "'";
      return false;
    }
    limits->max_opens = static_cast<int>(v);
  } else {
    *error = "no limit named " + std::string(option);
    return false;
  }
  return true;
}

PortWatch::PortWatch()
    : note_([](const std::string& text) { std::fprintf(stderr, "penplot: %s\n", text.c_str()); }) {}

bool PortWatch::count_bytes(uint64_t n, std::string* error) {
  // Subtracting keeps a huge n from wrapping a sum, and bytes_ never passes max_bytes. With a
  // limit of 100 and 90 counted, 10 more pass, while 11 are refused and the count stays 90.
  if (n > limits_.max_bytes - bytes_) {
    *error = "the plot's outputs reached " + std::to_string(limits_.max_bytes) +
             " bytes, as many as --max-bytes lets a plot send";
    return false;
  }
  bytes_ += n;
  return true;
}

bool PortWatch::count_open(std::string* error) {
  if (opens_ >= limits_.max_opens) {
    *error = "it opened more than " + std::to_string(limits_.max_opens) +
             " outputs in one plot, as many as --max-files lets it";
    return false;
  }
  ++opens_;
  return true;
}

void PortStall::restart(const std::string& name) {
  name_ = name;
  since_ = PortWatch::Clock::now();
  break_seen_ = {};
  noted_ = false;
  failed_.clear();
}

bool PortStall::go_on(std::string* why) {
  using std::chrono::seconds;
  const auto now = PortWatch::Clock::now();
  const int timeout = watch_.limits().timeout_seconds;
  if (failed_.empty() && plot_breaks() >= 2) failed_ = "stopped";
  if (failed_.empty() && plot_breaks() == 1) {
    if (break_seen_ == PortWatch::Clock::time_point{}) break_seen_ = now;
    // The grace runs from the later of the first break seen here and the last bytes taken: a break
    // seen at 10 s ends the wait at 13 s, but bytes taken at 12 s move that to 15 s.
    if (now - std::max(since_, break_seen_) >= seconds(STOP_GRACE_SECONDS)) failed_ = "stopped";
  }
  if (failed_.empty() && timeout > 0 && now - since_ >= seconds(timeout))
    failed_ = name_ + " has taken nothing for " + std::to_string(timeout) + " s (--timeout)";
  if (!failed_.empty()) {
    *why = failed_;
    return false;
  }
  const int note = watch_.limits().note_seconds;
  if (!noted_ && now - since_ >= seconds(note)) {
    noted_ = true;
    watch_.note(name_ + " has taken nothing for " + std::to_string(note) + " s" +
                (timeout > 0 ? "; the plot fails after " + std::to_string(timeout) + " s (--timeout)" : ""));
  }
  return true;
}

}  // namespace penplot
