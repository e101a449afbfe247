#include "install/program_flow.h"

#include <gtest/gtest.h>

#include <cctype>

#include "install/driver_memory.h"
#include "tests/install/module_fixture.h"
#include "tests/install/program_fixture.h"

namespace install::testing {
namespace {

constexpr const char* DEVICE_MENU_ITEM = "1.   Change Printer or Plotter configuration";
constexpr const char* DEVICE_LIST_ROW = "Esc  Abort installation and return to DOS";
constexpr const char* PP_MENU_ITEM = "2.   Change Output port or disk file";
constexpr const char* SAVE_QUESTION = "Save this configuration?";
// The question as it stands when just asked, its default untouched.
constexpr const char* ASKED = "Save this configuration? Yes";
// Sample devices: one whose module has no installation part and asks
// nothing, one whose installation routine asks for the pen type (one key).
constexpr const char* SPOOLER = "Plot Spooler File";
constexpr const char* DESKTOP = "Desktop Plotter, 4 Pens";

using ProgramFlow = ProgramTest;

std::string plotfile_image() {
  auto bytes = read_module_file(sample_module("plotfile"));
  return std::string(bytes.begin(), bytes.end());
}

struct ArgumentCase {
  std::vector<const char*> args;
  bool direct;
  const char* name;
  bool in_program_dir;
};

// Esc at the first screen ends either mode; what was shown first tells the
// mode, and the name rules give the configuration file.
TEST_F(ProgramFlow, ArgumentsChooseModeAndConfigurationName) {
  const ArgumentCase cases[] = {
      {{}, true, "INSTALL.CNF", true},
      {{"MYCONF", "/c"}, true, "MYCONF.CNF", true},
      {{"/c", "-x", "A", "B"}, false, "A.CNF", true},
      {{"/C"}, false, "INSTALL.CNF", true},
      {{"-c"}, true, "INSTALL.CNF", true},
      {{"/cx", "plot.x"}, true, "PLOT.X", true},
      {{"/c", "sub/plot"}, false, "SUB/PLOT.CNF", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.pages.clear();
    esc();
    EXPECT_EQ(run(c.args), 0);
    ASSERT_EQ(host.pages.size(), 1u);
    EXPECT_TRUE(has_row(host.pages[0], c.direct ? DEVICE_LIST_ROW : DEVICE_MENU_ITEM));
    EXPECT_EQ((flags & FLAG_DIRECT) != 0, c.direct);
    EXPECT_STREQ(cnfname, c.name);
    EXPECT_EQ(std::string(cnfpath), c.in_program_dir ? dir + "/" : "");
  }
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// An absolute name begins with '/' as a switch does: one that holds a
// further '/', or that names an existing file, is the configuration, and the
// file is saved there, not in the program's folder.
TEST_F(ProgramFlow, AbsoluteConfigurationNames) {
  std::filesystem::create_directory(dir + "/own");
  std::string own = dir + "/own/plotter";
  struct Case {
    std::vector<const char*> args;
    bool direct;
    std::string name;
  };
  const Case cases[] = {
      {{own.c_str()}, true, upper(own) + ".CNF"},
      {{"/c", own.c_str()}, false, upper(own) + ".CNF"},
      {{own.c_str(), "/c"}, true, upper(own) + ".CNF"},
      {{"/tmp"}, true, "/TMP.CNF"},  // no further '/', but it exists
      {{"/x", "-abc", "/no-such-name"}, true, "INSTALL.CNF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    esc();
    EXPECT_EQ(run(c.args), 0);
    EXPECT_EQ((flags & FLAG_DIRECT) != 0, c.direct);
    EXPECT_EQ(cnfname, c.name);
    EXPECT_EQ(std::string(cnfpath), c.name == "INSTALL.CNF" ? dir + "/" : "");
  }

  type(std::to_string(number_of(SPOOLER)) + "\r");
  esc();
  type("\r");
  EXPECT_EQ(run({own.c_str()}), 0);
  EXPECT_EQ(file_bytes(dir + "/own/PLOTTER.CNF"), config_of(plotfile_image()));
  EXPECT_FALSE(std::filesystem::exists(file("INSTALL.CNF")));
}

TEST_F(ProgramFlow, BannerHeadsEveryScreenInItsBox) {
  esc();
  run();
  const std::string& page = host.pages.at(0);
  std::string top = page.substr(0, page.find('\n'));
  EXPECT_EQ(top.find_first_not_of(' '), 18u);
  EXPECT_EQ(top.find_last_not_of(' '), 18u + 41u);
}

TEST_F(ProgramFlow, DirectModeWithoutConfigurationShowsDevicesAndEscEnds) {
  esc();
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(host.pages.size(), 1u);
  EXPECT_NE(host.pages[0].find(SPOOLER), std::string::npos);
  EXPECT_NE(host.pages[0].find(DEVICE_LIST_ROW), std::string::npos);
  EXPECT_EQ(last_lines(1), "Normal Termination\n");
  EXPECT_FALSE(std::filesystem::exists(file("INSTALL.CNF")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

// Each of 2, 3 and 4 must come back to the device menu, or the Esc after them
// would not be the one that ends the program.
TEST_F(ProgramFlow, MenuModeOtherDevicesRedrawTheMenu) {
  type("2\r3\r4\r");
  esc();
  EXPECT_EQ(run({"/c"}), 0);
  EXPECT_EQ(waits_showing(DEVICE_MENU_ITEM), static_cast<int>(host.pages.size()));
  EXPECT_EQ(waits_showing(DEVICE_LIST_ROW), 0);
  EXPECT_EQ(last_lines(1), "Normal Termination\n");
}

TEST_F(ProgramFlow, LoadedConfigurationLeftUnchangedAsksNothing) {
  std::string saved = config_of(plotfile_image());
  write_bytes(file("INSTALL.CNF"), saved);
  esc();
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(flags & FLAG_LOADED);
  EXPECT_EQ(waits_showing(SAVE_QUESTION), 0);
  EXPECT_NE(host.pages.at(0).find("Vector Plot File"), std::string::npos);
  EXPECT_NE(host.pages.at(0).find(PP_MENU_ITEM), std::string::npos);
  EXPECT_TRUE(has_row(host.pages.at(0), "Esc  Exit INSTALL"));
  EXPECT_EQ(file_bytes(file("INSTALL.CNF")), saved);
}

struct AnswerCase {
  const char* keys;  // after the rotation was changed and the menu left
  bool written;
  int questions;
};

TEST_F(ProgramFlow, SaveQuestionAnswers) {
  const AnswerCase cases[] = {
      {"\r", true, 1},
      {"yes\r", true, 1},
      {"no\r", false, 1},
      {"N\r", false, 1},
      {"\x1b\x1bn\r", false, 2},   // Esc: the menu again, its Esc asks again
      {"x\r \ry\r", true, 2},      // not Y or N: told, and asked again
      {"\b\r \r\r", true, 2},      // an empty answer likewise
  };
  std::string saved = config_of(plotfile_image());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    write_bytes(file("INSTALL.CNF"), saved);
    host.pages.clear();
    type("6\ry\r");
    esc();
    type(c.keys);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(waits_showing(ASKED), c.questions);
    std::string now = file_bytes(file("INSTALL.CNF"));
    if (c.written) {
      ASSERT_EQ(now.size(), saved.size());
      EXPECT_EQ(get_word(reinterpret_cast<const uint8_t*>(now.data()) + 2 + DD_FLAGS) & DF_ROTATE, DF_ROTATE);
      EXPECT_EQ(last_lines(2), "New configuration saved\nNormal Termination\n");
      EXPECT_EQ(flags & FLAG_CHANGED, 0);
    } else {
      EXPECT_EQ(now, saved);
      EXPECT_EQ(screen_now().find("New configuration saved"), std::string::npos);
    }
    EXPECT_EQ(last_lines(1), "Normal Termination\n");
  }
}

// Chosen from the library and saved at once: the length word is the module's
// installation offset N, and N bytes follow, the installation part cut off.
TEST_F(ProgramFlow, ModuleWithInstallationPartSavesItsFirstBytes) {
  auto module = read_module_file(sample_module("penplot"));
  unsigned n = get_word(module.data() + DD_INSTALL);
  ASSERT_GT(n, DRVDATA_SIZE);
  ASSERT_LT(n, module.size());
  type(std::to_string(number_of(DESKTOP)) + "\r1");
  esc();
  type("\r");
  EXPECT_EQ(run(), 0);
  std::string saved = file_bytes(file("INSTALL.CNF"));
  ASSERT_EQ(saved.size(), n + 2);
  EXPECT_EQ(get_word(reinterpret_cast<const uint8_t*>(saved.data())), n);
  EXPECT_EQ(saved.substr(2 + DD_ID, 2), "DR");
  // The installation routine named the model chosen; the code after the
  // parameter block is the module's own.
  EXPECT_STREQ(saved.c_str() + 2 + DD_MODEL, "Desktop Plotter 4-Pen");
  EXPECT_EQ(saved.substr(2 + DRVDATA_SIZE),
            std::string(reinterpret_cast<const char*>(module.data()) + DRVDATA_SIZE,
                        n - DRVDATA_SIZE));
}

TEST_F(ProgramFlow, ModuleWithoutInstallationPartIsSavedWhole) {
  std::string image = plotfile_image();
  type(std::to_string(number_of(SPOOLER)) + "\r");
  esc();
  type("\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(file_bytes(file("INSTALL.CNF")), config_of(image));
}

TEST_F(ProgramFlow, BytesAfterTheModuleAreNotWrittenBack) {
  std::string image = plotfile_image();
  write_bytes(file("INSTALL.CNF"), config_of(image) + "trailing bytes");
  type("6\ry\r");
  esc();
  type("\r");
  EXPECT_EQ(run(), 0);
  std::string saved = file_bytes(file("INSTALL.CNF"));
  ASSERT_EQ(saved.size(), image.size() + 2);
  image[DD_FLAGS] = static_cast<char>(image[DD_FLAGS] | DF_ROTATE);
  EXPECT_EQ(saved, config_of(image));
}

// Such a file is no configuration: in direct mode the device list comes
// first, and the file stays as it was.
TEST_F(ProgramFlow, UnusableConfigurationFileShowsTheDeviceList) {
  std::string image = plotfile_image();
  std::string unmarked = image;
  unmarked[DD_ID] = 'X';
  std::string longer = config_of(image);
  longer[0] = static_cast<char>(longer[0] + 1);
  const std::pair<const char*, std::string> cases[] = {
      {"no DR mark", config_of(unmarked)},
      {"N past the end", longer},
      {"shorter than a parameter block", config_of(image.substr(0, DRVDATA_SIZE - 1))},
      {"one byte", std::string(1, '\x10')},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    write_bytes(file("INSTALL.CNF"), bytes);
    host.pages.clear();
    esc();
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(flags & FLAG_LOADED);
    ASSERT_FALSE(host.pages.empty());
    EXPECT_TRUE(has_row(host.pages[0], DEVICE_LIST_ROW));
    EXPECT_EQ(file_bytes(file("INSTALL.CNF")), bytes);
  }
}

// The loaded module and its unsaved change live on between visits to the
// printer/plotter menu, and so does the question on leaving it.
TEST_F(ProgramFlow, MenuModeKeepsUnsavedChangesBetweenVisits) {
  std::string saved = config_of(plotfile_image());
  write_bytes(file("INSTALL.CNF"), saved);
  type("1\r6\ry\r");
  esc();
  type("n\r");          // not saved: back to the device menu
  type("1\r");
  esc();
  type("\r");           // asked again, and saved
  esc();                // the device menu's Esc ends the program
  EXPECT_EQ(run({"/c"}), 0);
  EXPECT_EQ(waits_showing(ASKED), 2);
  int rotated_menus = 0;
  for (const auto& page : host.pages)
    if (page.find("Plot rotation: Yes") != std::string::npos && has_row(page, "Esc  Return to previous menu"))
      ++rotated_menus;
  EXPECT_GE(rotated_menus, 2);
  std::string now = file_bytes(file("INSTALL.CNF"));
  ASSERT_EQ(now.size(), saved.size());
  EXPECT_EQ(now[2 + DD_FLAGS] & DF_ROTATE, DF_ROTATE);
}

}  // namespace
}  // namespace install::testing
