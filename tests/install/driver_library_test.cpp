#include "install/driver_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "install/banner.h"
#include "install/console_host.h"
#include "install/program_path.h"
#include "platform/pc/dos_file_reader.h"
#include "platform/pc/host.h"
#include "platform/testing/scripted_host.h"

namespace install {
namespace {

class DriverLibrary : public ::testing::Test {
 protected:
  // The libraries are named from their common folder, so that a deep build
  // folder does not overrun the 80 bytes of the library's name.
  void SetUp() override {
    ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr);
    ASSERT_EQ(chdir(INSTALL_LIBRARY_FIXTURES), 0);
    set_console_host(&host_);
    std::memcpy(cpr, cpr_initial, sizeof cpr);
    FreeLib();
  }
  void TearDown() override {
    FreeLib();
    std::memcpy(cpr, cpr_initial, sizeof cpr);
    path[0] = '\0';
    set_console_host(nullptr);
    EXPECT_EQ(chdir(cwd_), 0);
  }

  void use(const std::string& fixture) { std::snprintf(path, sizeof path, "%s/", fixture.c_str()); }

  // What ReadLib printed from row 1 on, the rows joined: fatal starts on a
  // new line, and a long library name wraps at the end of the row.
  std::string printed() const {
    std::string text;
    for (int row = 1; row < platform::SCREEN_ROWS; ++row) text += host_.screen().row_text(row);
    return text;
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (int i = 0; i < ndrv; ++i) out.emplace_back(drv[i]->name());
    return out;
  }

  platform::ScriptedHost host_;
  char cwd_[4096];
};

struct FatalCase {
  const char* fixture;
  const char* message;  // %s: the library's full name
};

void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.fixture; }

class LibraryFatal : public DriverLibrary, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(LibraryFatal, EndsWithItsMessage) {
  use(GetParam().fixture);
  int status = -1;
  try {
    ReadLib();
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, 1);
  std::string spec = path + std::string("INSTALL.DLB");
  char message[256];
  std::snprintf(message, sizeof message, GetParam().message, spec.c_str());
  std::string expected = std::string("Fatal error - ") + message;
  std::string shown = printed();
  EXPECT_EQ(shown.substr(0, expected.size()), expected);
  EXPECT_EQ(shown.find_first_not_of(' ', expected.size()), std::string::npos) << shown;
  EXPECT_EQ(host_.screen().row_text(0), std::string(80, ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, LibraryFatal,
    ::testing::Values(FatalCase{"missing", "Unable to open %s"}, FatalCase{"short_magic", "Error reading %s"},
                      FatalCase{"bad_magic", "Invalid %s"}, FatalCase{"short_old", "Could not read header"},
                      FatalCase{"short_new", "Could not read header"},
                      FatalCase{"no_tocsize", "Error reading %s"}, FatalCase{"short_toc", "Error reading %s"},
                      FatalCase{"empty_toc", "Bad library: %s"}, FatalCase{"no_devices", "Bad library: %s"},
                      // Libraries that would have led outside the list or the TOC.
                      FatalCase{"devices201", "Too many devices in %s"},
                      FatalCase{"entry129", "Bad library: %s"}, FatalCase{"no_end", "Bad library: %s"},
                      FatalCase{"size_short", "Bad library: %s"}, FatalCase{"size_tiny", "Bad library: %s"},
                      FatalCase{"past_toc", "Bad library: %s"}, FatalCase{"ndrv_over", "Bad library: %s"},
                      FatalCase{"name_no_nul", "Bad library: %s"}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.fixture); });

// A library far past any library's size is named as too large, not as one
// that cannot be opened; a file just within the bound is read (and here
// found invalid).
TEST_F(DriverLibrary, AHugeLibraryIsTooLarge) {
  char pattern[] = "/tmp/install-huge-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  std::string dir = pattern;
  std::string spec = dir + "/INSTALL.DLB";
  struct Case {
    off_t size;
    std::string message;
  };
  const Case cases[] = {
      {off_t{100} << 20, "Fatal error - Library too large: " + spec},
      {static_cast<off_t>(platform::DOS_READ_MAX_DEFAULT), "Fatal error - Invalid " + spec},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    host_ = platform::ScriptedHost();
    { std::ofstream create(spec, std::ios::trunc); }
    ASSERT_EQ(::truncate(spec.c_str(), c.size), 0);  // sparse: no disk space taken
    use(dir);
    int status = -1;
    try {
      ReadLib();
    } catch (const platform::ProgramExit& exit) {
      status = exit.status;
    }
    EXPECT_EQ(status, 1);
    std::string shown = printed();
    EXPECT_EQ(shown.substr(0, c.message.size()), c.message);
  }
  std::remove(spec.c_str());
  ::rmdir(dir.c_str());
}

// The banner's second line, without its indent.
std::string version_line() {
  const char* line = std::strchr(cpr, '\n') + 1 + BANNER_INDENT;
  return std::string(line, BANNER_WIDTH);
}

TEST_F(DriverLibrary, NewFormRewritesTheVersionLineOnly) {
  struct Case {
    const char* fixture;
    const char* line;
  };
  for (const Case& c : {Case{"new", "\xB3 INSTALL Version 4.31  DLB: ABCDEF WXYZ \xB3"},
                        Case{"short_texts", "\xB3 INSTALL Version 4. 5  DLB:     AB   XY \xB3"},
                        Case{"old", "\xB3          INSTALL Version 4.22          \xB3"}}) {
    SCOPED_TRACE(c.fixture);
    std::memcpy(cpr, cpr_initial, sizeof cpr);
    use(c.fixture);
    ASSERT_EQ(ReadLib(), 1);
    EXPECT_EQ(version_line(), c.line);
    // Everything but the 40 inner columns of that line stays as it was.
    std::size_t inner = static_cast<std::size_t>(std::strchr(cpr, '\xB3') - cpr) + 1;
    for (std::size_t i = 0; i < sizeof cpr; ++i) {
      if (i < inner || i >= inner + BANNER_WIDTH - 2) {
        EXPECT_EQ(cpr[i], cpr_initial[i]) << "byte " << i;
      }
    }
  }
}

TEST_F(DriverLibrary, TheBannerIsTheBoxOfCodePage437) {
  std::string indent(BANNER_INDENT, ' ');
  std::string rule(40, '\xC4');
  std::string expected = indent + "\xDA" + rule + "\xBF\r\n" + indent +
                         "\xB3          INSTALL Version 4.22          \xB3\r\n";
  EXPECT_EQ(std::string(cpr).substr(0, expected.size()), expected);
  std::string tail = indent + "\xC0" + rule + "\xD9\r\n\n";
  std::string whole(cpr);
  ASSERT_GE(whole.size(), tail.size());
  EXPECT_EQ(whole.substr(whole.size() - tail.size()), tail);
  EXPECT_EQ(whole.size(), static_cast<std::size_t>(BANNER_SIZE - 1));
}

std::vector<unsigned char> file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both forms list the same devices in library order; every entry leads to
// its module's bytes in the file.
TEST_F(DriverLibrary, ListsDevicesInLibraryOrderWithTheirModules) {
  for (const char* fixture : {"new", "old"}) {
    SCOPED_TRACE(fixture);
    use(fixture);
    ASSERT_EQ(ReadLib(), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"plotter", "Beta", "Plot", "alpha", "plotter"}));
    const int subdrv[] = {0, 1, 0, 1, 2};
    const unsigned size[] = {176, 176, 200, 200, 200};
    std::vector<unsigned char> file = file_bytes(fspec);
    for (int i = 0; i < ndrv; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(DeviceSubdrv(i), subdrv[i]);
      EXPECT_EQ(DeviceDrvsiz(i), size[i]);
      std::uint32_t pos = DeviceDrvpos(i);
      ASSERT_LE(pos + DeviceDrvsiz(i), file.size());
      EXPECT_EQ(file[pos + 174], 'D');
      EXPECT_EQ(file[pos + 175], 'R');
      // The second module counts its bytes up from 0; the first is zeros.
      EXPECT_EQ(file[pos + 1], size[i] == 200 ? 1 : 0);
    }
    EXPECT_EQ(DeviceDrvpos(0), DeviceDrvpos(1));
    EXPECT_EQ(DeviceDrvpos(2), DeviceDrvpos(0) + 2 * 176);
  }
}

TEST_F(DriverLibrary, SortsByNameWithCaseFoldedAndKeepsDuplicates) {
  use("new");
  ASSERT_EQ(ReadLib(), 1);
  SortDevices();
  EXPECT_EQ(names(), (std::vector<std::string>{"alpha", "Beta", "Plot", "plotter", "plotter"}));
  // The two modules' "plotter" are both there, each with its own number.
  EXPECT_EQ(DeviceSubdrv(3) + DeviceSubdrv(4), 0 + 2);
  EXPECT_NE(DeviceDrvpos(3), DeviceDrvpos(4));
}

TEST_F(DriverLibrary, CompareFoldsOnlyTheCapitals) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  auto entry = [](const char* name) {
    std::vector<unsigned char> block(sizeof(DeviceEntry) + std::strlen(name) + 1);
    std::memcpy(block.data() + sizeof(DeviceEntry), name, std::strlen(name) + 1);
    return block;
  };
  for (const Case& c : {Case{"alpha", "Beta", -1}, Case{"Plot", "plotter", -1}, Case{"PLOTTER", "plotter", 0},
                        Case{"plot", "plot ", -1}, Case{"Z", "[", 1}, Case{"_", "a", -1},
                        Case{"z", "\x82", -1}, Case{"", "a", -1}}) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    auto a = entry(c.a), b = entry(c.b);
    int r = compare(reinterpret_cast<const DeviceEntry*>(a.data()), reinterpret_cast<const DeviceEntry*>(b.data()));
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
    int back =
        compare(reinterpret_cast<const DeviceEntry*>(b.data()), reinterpret_cast<const DeviceEntry*>(a.data()));
    EXPECT_EQ((back > 0) - (back < 0), -c.sign);
  }
}

TEST_F(DriverLibrary, ReadsLargeListsUpToTheLimits) {
  use("devices75");
  ASSERT_EQ(ReadLib(), 1);
  EXPECT_EQ(ndrv, 75);
  SortDevices();
  EXPECT_STREQ(drv[0]->name(), "Plotter A-01");
  EXPECT_STREQ(drv[49]->name(), "Plotter B-25");
  EXPECT_EQ(DeviceSubdrv(49), 24);
  EXPECT_STREQ(drv[74]->name(), "Printer C-25");

  use("devices200");
  ASSERT_EQ(ReadLib(), 1);
  EXPECT_EQ(ndrv, MAXDRV);

  // The last name of a full entry is still numbered within 8 bits.
  use("entry128");
  ASSERT_EQ(ReadLib(), 1);
  ASSERT_EQ(ndrv, 128);
  EXPECT_STREQ(drv[127]->name(), "Plotter A-128");
  EXPECT_EQ(DeviceSubdrv(127), 127);
}

TEST_F(DriverLibrary, EntriesWithoutDevicesAreSkipped) {
  use("ndrv_negative");
  ASSERT_EQ(ReadLib(), 1);
  EXPECT_EQ(names(), std::vector<std::string>{"Plotter"});
  EXPECT_EQ(DeviceSubdrv(0), 0);
}

// The name is never cut: a library looked for under part of its name could
// be another file.
TEST_F(DriverLibrary, TheLibraryNameIsWhole) {
  path[0] = '\0';
  EXPECT_STREQ(LibrarySpec(), "INSTALL.DLB");
  std::memset(path, 'd', sizeof path - 1);
  path[sizeof path - 1] = '\0';
  EXPECT_EQ(std::string(LibrarySpec()), std::string(sizeof path - 1, 'd') + "INSTALL.DLB");
}

// The library the build ships: every device leads to a whole module that
// carries the "DR" mark LoadDriver looks for.
TEST_F(DriverLibrary, TheSampleLibraryReads) {
  ASSERT_EQ(chdir(SAMPLE_LIBRARY_DIR), 0);
  path[0] = '\0';
  ASSERT_EQ(ReadLib(), 1);
  EXPECT_GT(ndrv, 0);
  const std::string head = "\xB3 INSTALL Version 4.10  DLB:";
  EXPECT_EQ(version_line().substr(0, head.size()), head);
  std::vector<unsigned char> file = file_bytes(fspec);
  for (int i = 0; i < ndrv; ++i) {
    SCOPED_TRACE(drv[i]->name());
    std::uint32_t pos = DeviceDrvpos(i);
    ASSERT_LE(pos + DeviceDrvsiz(i), file.size());
    ASSERT_GE(DeviceDrvsiz(i), 176u);
    EXPECT_EQ(file[pos + 174], 'D');
    EXPECT_EQ(file[pos + 175], 'R');
  }
}

}  // namespace
}  // namespace install
