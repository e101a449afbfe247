// The whole program under test: a private program directory holding a copy
// of the sample driver library, a scripted console that keeps the screen as
// it stood at every key wait, and the program's state back at its start
// after each test.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "install/banner.h"
#include "install/config_file.h"
#include "install/console_host.h"
#include "install/ctrlc.h"
#include "install/driver_library.h"
#include "install/driver_memory.h"
#include "install/program_flags.h"
#include "install/program_flow.h"
#include "install/program_path.h"
#include "install/question.h"
#include "install/screen.h"
#include "platform/testing/scripted_host.h"

namespace install::testing {

class ScreenRecordingHost : public platform::ScriptedHost {
 public:
  platform::KeyEvent wait_key() override {
    std::string page;
    for (int r = 0; r < platform::SCREEN_ROWS; ++r) page += screen().row_text(r) + "\n";
    pages.push_back(std::move(page));
    return ScriptedHost::wait_key();
  }
  // The whole screen at each key wait, rows ended by "\n".
  std::vector<std::string> pages;
};

inline std::string file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << name;
}

// The configuration file of an image: its length word and its bytes.
inline std::string config_of(std::string_view image) {
  std::string bytes(2, '\0');
  bytes[0] = static_cast<char>(image.size() & 0xFF);
  bytes[1] = static_cast<char>(image.size() >> 8);
  return bytes + std::string(image);
}

constexpr int STILL_RUNNING = -2;  // the key script ran out

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    char pattern[] = "/tmp/install-flow-XXXXXX";
    dir = ::mkdtemp(pattern);
    std::filesystem::copy_file(std::string(SAMPLE_LIBRARY_DIR) + "/INSTALL.DLB", dir + "/INSTALL.DLB");
    set_console_host(&host);
    install_ctrlc(host);
    att = 7;
  }
  ~ProgramTest() override {
    set_console_host(nullptr);
    FreeLib();
    drvmem.reset();
    driver = nullptr;
    drvlen = driversize = 0;
    flags = 0;
    path[0] = cnfpath[0] = '\0';
    std::strcpy(cnfname, "INSTALL.CNF");
    std::memcpy(cpr, cpr_initial, sizeof cpr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void type(std::string_view text) { host.push(platform::keys_of_text(text)); }
  void esc() { host.push(platform::KEY_EVENT_ESC); }

  // Runs install with the arguments; the exit status, or STILL_RUNNING when
  // the keys ran out first.
  int run(std::vector<const char*> args = {}) {
    args.insert(args.begin(), "install");
    try {
      run_install_program(static_cast<int>(args.size()), args.data(), dir);
    } catch (const platform::ProgramExit& e) {
      return e.status;
    } catch (const platform::ScriptEnded&) {
      return STILL_RUNNING;
    }
    return STILL_RUNNING;
  }

  // The number of a device of the sample library in the sorted list.
  int number_of(std::string_view name) {
    set_program_path(dir);
    ReadLib();
    SortDevices();
    int found = 0;
    for (int i = 0; i < ndrv; ++i)
      if (name == drv[i]->name()) found = i + 1;
    FreeLib();
    EXPECT_NE(found, 0) << name;
    return found;
  }

  // The whole screen as it stands now, and how many key waits showed text.
  std::string screen_now() const {
    std::string page;
    for (int r = 0; r < platform::SCREEN_ROWS; ++r) page += host.screen().row_text(r) + "\n";
    return page;
  }
  int waits_showing(std::string_view text) const {
    int n = 0;
    for (const auto& page : host.pages)
      if (page.find(text) != std::string::npos) ++n;
    return n;
  }
  // Whether a row of the page reads text, blanks after it aside.
  static bool has_row(const std::string& page, std::string_view text) {
    size_t start = 0;
    while (start < page.size()) {
      size_t end = page.find('\n', start);
      std::string row = page.substr(start, end - start);
      row.erase(row.find_last_not_of(' ') + 1);
      if (row == text) return true;
      start = end + 1;
    }
    return false;
  }
  // The text the screen ends with: its last rows that are not blank, joined.
  std::string last_lines(int count) const {
    std::vector<std::string> rows;
    for (int r = 0; r < platform::SCREEN_ROWS; ++r) {
      std::string text = host.screen().row_text(r);
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty()) rows.push_back(text);
    }
    std::string joined;
    for (size_t i = rows.size() > size_t(count) ? rows.size() - count : 0; i < rows.size(); ++i)
      joined += rows[i] + "\n";
    return joined;
  }

  std::string file(const std::string& name) const { return dir + "/" + name; }

  std::string dir;
  ScreenRecordingHost host;
};

}  // namespace install::testing
