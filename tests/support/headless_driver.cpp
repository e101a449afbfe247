/*
 * Ties the console to an in-memory host for as long as the object lives, runs the main loop there
 * and reads text and attributes back from the host's screen. The host is a member, so the
 * destructor detaches it before it is destroyed.
 */
#include "tests/support/headless_driver.h"

#include "corvid/commands/main_loop.h"
#include "corvid/shell/console.h"
#include "corvid/state/chart_state.h"

namespace corvid_test {

Headless::Headless() { corvid::console_attach(&host_); }

Headless::~Headless() { corvid::console_attach(nullptr); }

Headless::Ended Headless::run_main_loop() { return run([this] { corvid::main_loop(state); }); }

std::string Headless::row(int r) const { return host_.screen().row_text(r); }

std::string Headless::text_at(int r, int c, int length) const {
  return host_.screen().row_text(r).substr(static_cast<size_t>(c), static_cast<size_t>(length));
}

std::string Headless::trimmed_row(int r) const {
  std::string s = row(r);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

uint8_t Headless::attr_at(int r, int c) const { return host_.screen().at(r, c).attr; }

// Reverse cells are joined from left to right without their columns, so two separate highlights on
// a row come back as one string.
std::string Headless::highlighted(int r) const {
  std::string s;
  for (int c = 0; c < platform::SCREEN_COLS; ++c) {
    platform::Cell cell = host_.screen().at(r, c);
    if (cell.attr == corvid::ATTR_REVERSE) s.push_back(static_cast<char>(cell.ch));
  }
  return s;
}

}  // namespace corvid_test
