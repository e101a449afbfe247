#include "install/device_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "install/drvdata.h"
#include "tests/install/program_fixture.h"

namespace install::testing {
namespace {

// The device list of a test library, in direct mode with nothing loaded.
class DeviceList : public ProgramTest {
 protected:
  void use(const std::string& library) {
    std::filesystem::copy_file(std::string(INSTALL_LIBRARY_FIXTURES) + "/" + library + "/INSTALL.DLB",
                               dir + "/INSTALL.DLB", std::filesystem::copy_options::overwrite_existing);
    set_program_path(dir);
    ASSERT_EQ(ReadLib(), 1);
    SortDevices();
    flags = FLAG_DIRECT;
  }
  int get_pp() {
    try {
      return GetPP();
    } catch (const platform::ScriptEnded&) {
      return STILL_RUNNING;
    }
  }
  // Row r of the page shown at key wait n, trailing blanks removed.
  std::string row_of(size_t n, int r) const {
    const std::string& page = host.pages.at(n);
    size_t start = 0;
    for (int i = 0; i < r; ++i) start = page.find('\n', start) + 1;
    std::string row = page.substr(start, page.find('\n', start) - start);
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
  }
};

// A row of the list: the first column's device, the second's at column 40.
std::string columns(std::string first, const char* second) {
  first.resize(40, ' ');
  return first + second;
}

// 75 devices: three pages, the prompt and default of each, and the default
// of the middle page kept from the page before.
TEST_F(DeviceList, PagesTheListThirtyAtATime) {
  use("devices75");
  type("\r\rp\r");  // N (the default) twice, then P from the last page
  esc();
  EXPECT_EQ(get_pp(), -1);
  // A key wait each: the Enter on the first two pages, the P and its Enter
  // on the last, the Esc back on the middle one.
  ASSERT_EQ(host.pages.size(), 5u);
  struct Page {
    const char* prompt;
    std::string row5;
    const char* row21;
    const char* row22;
  };
  const Page pages[] = {
      {"Enter option (Esc,N, or 1 to 30): N", columns("  1. Plotter A-01", " 16. Plotter A-16"),
       "Esc  Abort installation and return to DOS", "  N  Show next screen"},
      {"Enter option (P,N, or 31 to 60): N", columns(" 31. Plotter B-06", " 46. Plotter B-21"),
       "  P  Show previous screen", "  N  Show next screen"},
      {"Enter option (P, or 61 to 75): P", " 61. Printer C-11", "  P  Show previous screen", ""},
      {"Enter option (P,N, or 31 to 60): P", columns(" 31. Plotter B-06", " 46. Plotter B-21"),
       "  P  Show previous screen", "  N  Show next screen"},
  };
  const size_t waits[] = {0, 1, 2, 4};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    size_t n = waits[i];
    EXPECT_EQ(row_of(n, 24), pages[i].prompt);
    EXPECT_EQ(row_of(n, 5), pages[i].row5);
    EXPECT_EQ(row_of(n, 21), pages[i].row21);
    EXPECT_EQ(row_of(n, 22), pages[i].row22);
  }
  EXPECT_EQ(row_of(2, 19), " 75. Printer C-25");
  EXPECT_EQ(host.beeps(), 0);
  EXPECT_EQ(flags & FLAG_LOADED, 0);
}

// Only a number of the page shown chooses; anything else rings the bell and
// asks again on the same page. With a module loaded Esc goes back.
TEST_F(DeviceList, ChoosesOnlyFromThePageShown) {
  use("devices75");
  type("\r5\rx\r0\r45\r");
  EXPECT_EQ(get_pp(), 1);
  EXPECT_EQ(host.beeps(), 3);
  EXPECT_EQ(flags, FLAG_DIRECT | FLAG_LOADED | FLAG_CHANGED);
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(dd().id_ok());
  EXPECT_EQ(host.keys_left(), 0u);

  host.pages.clear();
  esc();
  EXPECT_EQ(get_pp(), -1);
  EXPECT_EQ(row_of(0, 21), "Esc  Return to previous menu");
}

// A module the library cannot give whole is not installed: the user is
// told, the list comes back and the configuration loaded before stays.
TEST_F(DeviceList, AModuleNotReadWholeKeepsTheConfigurationBefore) {
  use("load_driver");
  type("3\r");  // Whole
  ASSERT_EQ(get_pp(), 1);
  std::string before(reinterpret_cast<const char*>(driver), drvlen);
  unsigned size_before = driversize;
  flags = FLAG_DIRECT | FLAG_LOADED;

  host.pages.clear();
  type("1\r");  // Short: its length reaches past the end of the library
  type(" ");     // the key that closes the error
  esc();
  EXPECT_EQ(get_pp(), -1);
  ASSERT_EQ(host.pages.size(), 4u);  // the number, its Enter, the error, the Esc
  EXPECT_NE(host.pages[2].find("Error reading " + dir + "/INSTALL.DLB"), std::string::npos);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(driver), drvlen), before);
  EXPECT_EQ(driversize, size_before);
  EXPECT_EQ(flags, FLAG_DIRECT | FLAG_LOADED);
  EXPECT_NE(host.pages.back().find("Enter option (Esc, or 1 to 3):"), std::string::npos);
}

}  // namespace
}  // namespace install::testing
