#include "install/load_driver.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "install/driver_library.h"
#include "install/program_path.h"
#include "module_fixture.h"

namespace install::testing {
namespace {

class LoadDriverTest : public ConsoleTest {
 protected:
  void TearDown() override {
    FreeLib();
    path[0] = '\0';
  }
  // The library in dir, found as the program finds its own folder's,
  // however deep the checkout lies.
  void use(const std::string& dir) {
    set_program_path(std::filesystem::canonical(dir).string());
    ReadLib();
  }
  std::vector<uint8_t> image() const { return {driver, driver + driversize}; }
};

// Every device of the sample library loads its own module, byte for byte.
TEST_F(LoadDriverTest, SampleLibraryDevicesLoadTheirModules) {
  use(std::string(SAMPLE_DRIVER_MODULES) + "/../install/");
  ASSERT_EQ(ndrv, 36);
  SortDevices();
  const char* modules[] = {"penplot", "dotmat", "inkjet", "laser", "serplot", "plotfile"};
  int found[6] = {};
  for (int i = 0; i < ndrv; ++i) {
    SCOPED_TRACE(drv[i]->name());
    int subdrv = -5;
    ASSERT_EQ(LoadDriver(i, subdrv), 1);
    EXPECT_EQ(subdrv, DeviceSubdrv(i));
    EXPECT_EQ(driversize, DeviceDrvsiz(i));
    EXPECT_EQ(drvlen, driversize);
    int matches = 0;
    for (int m = 0; m < 6; ++m)
      if (read_module_file(sample_module(modules[m])) == image()) {
        ++matches;
        ++found[m];
      }
    EXPECT_EQ(matches, 1);
  }
  const int devices[6] = {10, 6, 6, 6, 4, 4};
  for (int m = 0; m < 6; ++m) EXPECT_EQ(found[m], devices[m]) << modules[m];
}

TEST_F(LoadDriverTest, ShortReadAndSignature) {
  use(std::string(INSTALL_LIBRARY_FIXTURES) + "/load_driver/");
  ASSERT_EQ(ndrv, 3);  // library order: Whole, Unsigned, Short
  int subdrv = -5;
  EXPECT_EQ(LoadDriver(0, subdrv), 1);
  EXPECT_EQ(subdrv, 0);
  EXPECT_EQ(image(), read_module_file(std::string(INSTALL_FIXTURE_SOURCES) + "/tiny.drv"));

  EXPECT_EQ(LoadDriver(1, subdrv), 0);  // read whole, but "DX"
  EXPECT_EQ(driversize, 180u);
  EXPECT_EQ(driver[179], 0x77);

  EXPECT_EQ(LoadDriver(2, subdrv), 0);  // 400 bytes asked, the file ends first
  EXPECT_EQ(driversize, 400u);
  EXPECT_EQ(trimmed(0), "");  // nothing printed

  subdrv = -5;
  EXPECT_EQ(LoadDriver(3, subdrv), 0);
  EXPECT_EQ(LoadDriver(-1, subdrv), 0);
  EXPECT_EQ(subdrv, 0);
}

// A folder deeper than the program's 80-byte names: the library is still
// found, and a module read from it.
TEST_F(LoadDriverTest, ALibraryInADeepFolderLoads) {
  char pattern[] = "/tmp/install-deep-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  std::string deep = pattern;
  while (deep.size() < 200) deep += "/a_folder_deeper_than_eighty_characters";
  std::filesystem::create_directories(deep);
  std::filesystem::copy_file(std::string(INSTALL_LIBRARY_FIXTURES) + "/load_driver/INSTALL.DLB", deep + "/INSTALL.DLB");
  use(deep);
  EXPECT_EQ(ndrv, 3);
  int subdrv = -5;
  EXPECT_EQ(LoadDriver(0, subdrv), 1);
  EXPECT_EQ(image(), read_module_file(std::string(INSTALL_FIXTURE_SOURCES) + "/tiny.drv"));
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}

TEST_F(LoadDriverTest, LibraryGoneIsFatal) {
  use(std::string(INSTALL_LIBRARY_FIXTURES) + "/load_driver/");
  std::snprintf(path, sizeof path, "%s", "/nonexistent/");
  int subdrv = 0;
  EXPECT_EQ(exit_status_of([&] { LoadDriver(0, subdrv); }), 1);
  bool shown = false;
  for (int r = 0; r < platform::SCREEN_ROWS; ++r)
    shown |= trimmed(r) == "Fatal error - Unable to open /nonexistent/INSTALL.DLB";
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace install::testing
