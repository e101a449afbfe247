// The printer/plotter screens under test: a scripted console that keeps the
// screen as it stood at every key wait, a module image to work on, and the
// program's state word cleared.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "install/console_host.h"
#include "install/ctrlc.h"
#include "install/driver_memory.h"
#include "install/program_flags.h"
#include "install/question.h"
#include "install/screen.h"
#include "platform/testing/scripted_host.h"
#include "tests/install/module_fixture.h"

namespace install::testing {

class RecordingHost : public platform::ScriptedHost {
 public:
  platform::KeyEvent wait_key() override {
    std::vector<std::string> rows;
    for (int r = 0; r < platform::SCREEN_ROWS; ++r) rows.push_back(screen().row_text(r));
    seen.push_back(std::move(rows));
    return ScriptedHost::wait_key();
  }
  // The screen rows at each key wait, in order.
  std::vector<std::vector<std::string>> seen;
};

// A row without the blanks at its end.
inline std::string trim(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class ScreensTest : public ::testing::Test {
 protected:
  ScreensTest() {
    set_console_host(&host);
    install_ctrlc(host);
    att = 7;
    flags = 0;
    std::strcpy(work, "previous");
  }
  ~ScreensTest() override {
    set_console_host(nullptr);
    drvmem.reset();
    driver = nullptr;
    drvlen = driversize = 0;
    flags = 0;
  }

  void type(std::string_view text) { host.push(platform::keys_of_text(text)); }
  std::string row(int r) const { return trim(host.screen().row_text(r)); }
  // Row r as it stood at key wait k.
  std::string seen(size_t k, int r) const {
    EXPECT_LT(k, host.seen.size());
    return k < host.seen.size() ? trim(host.seen[k][r]) : std::string();
  }
  // Whether any screen shown at a key wait held the text.
  bool ever_shown(std::string_view text) const {
    for (const auto& screen : host.seen)
      for (const auto& r : screen)
        if (r.find(text) != std::string::npos) return true;
    return false;
  }

  // A sound parameter block of `extra` more bytes: model "Test Plotter",
  // LPT1, 100 x 100 dpi over 800 x 600 dots, 8 x 6 inches.
  void load_block(unsigned extra = 0) {
    std::vector<uint8_t> image(DRVDATA_SIZE + extra, 0);
    load_image(image);
    drvdata d = dd();
    std::strcpy(d.model(), "Test Plotter");
    d.set_xdpi(100.0f);
    d.set_ydpi(100.0f);
    d.set_xmax(799);
    d.set_ymax(599);
    d.set_xwid(8.0f);
    d.set_ywid(6.0f);
    d.set_npens(1);
    d.id()[0] = 'D';
    d.id()[1] = 'R';
  }

  RecordingHost host;
};

}  // namespace install::testing
