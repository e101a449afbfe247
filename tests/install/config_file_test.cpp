#include "install/config_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "install/driver_memory.h"
#include "tests/install/module_fixture.h"
#include "tests/install/program_fixture.h"

namespace install::testing {
namespace {

TEST(AddExt, UpperCasesAndAddsTheExtensionOnlyWhereTheLastPartHasNone) {
  struct Case {
    const char* name;
    const char* result;
    int position;
  };
  const Case cases[] = {
      {"myconf", "MYCONF.CNF", 6},
      {" \t\r\n\v\fmyconf", "MYCONF.CNF", 6},
      {"c:\\cfg\\plot", "C:\\CFG\\PLOT.CNF", 11},
      {"A:PLOT", "A:PLOT.CNF", 6},
      {"PLOT.X", "PLOT.X", 4},
      {"dir.d\\plot", "DIR.D\\PLOT.CNF", 10},
      {"dir.d/plot", "DIR.D/PLOT.CNF", 10},
      {"a.b.c", "A.B.C", 3},
      {"", "", 0},
      {"   ", "", 0},
  };
  for (const Case& c : cases) {
    char buffer[40];
    std::strcpy(buffer, c.name);
    EXPECT_EQ(addext(buffer, ".CNF"), c.position) << '"' << c.name << '"';
    EXPECT_STREQ(buffer, c.result) << '"' << c.name << '"';
  }
}

class ConfigFile : public ProgramTest {
 protected:
  ConfigFile() {
    set_program_path(dir);
    std::strcpy(cnfpath, path);
  }
  // A module without an installation part, marked and whole.
  std::string image() {
    auto bytes = read_module_file(fixture_module("whole"));
    return std::string(bytes.begin(), bytes.end());
  }
  // The exit status when the call ends the program, else -1.
  template <typename F>
  int status_of(F f) {
    try {
      f();
    } catch (const platform::ProgramExit& e) {
      return e.status;
    }
    return -1;
  }
};

TEST_F(ConfigFile, NamesFromTheCommandLine) {
  struct Case {
    const char* given;
    const char* name;
    bool in_program_dir;
  };
  const Case cases[] = {
      {"myconf", "MYCONF.CNF", true},
      {"  myconf", "MYCONF.CNF", true},
      {"PLOT.X", "PLOT.X", true},
      {"c:\\cfg\\plot", "C:\\CFG\\PLOT.CNF", false},
      {"A:PLOT", "A:PLOT.CNF", false},
      {"dir.d\\plot", "DIR.D\\PLOT.CNF", false},
      {"./plot", "./PLOT.CNF", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    std::strcpy(cnfpath, path);
    SetCnfName(c.given);
    EXPECT_STREQ(cnfname, c.name);
    EXPECT_EQ(std::string(CnfSpec()), (c.in_program_dir ? std::string(path) : "") + c.name);
  }
}

// 79 characters fit; one more is refused by name before any file is opened.
TEST_F(ConfigFile, ANameOrSpecificationPastSeventyNineCharactersIsFatal) {
  cnfpath[0] = '\0';
  std::string fits = "/" + std::string(74, 'a');  // and ".CNF": 79
  EXPECT_EQ(status_of([&] { SetCnfName(fits.c_str()); }), -1);
  EXPECT_EQ(std::strlen(CnfSpec()), 79u);

  std::string longer = fits + "a";
  EXPECT_EQ(status_of([&] { SetCnfName(longer.c_str()); }), 1);
  EXPECT_NE(screen_now().find("Fatal error - Unable to open /" + std::string(40, 'A')), std::string::npos);

  // In the program's folder the folder counts too.
  std::strcpy(cnfpath, path);
  std::string name(79 - std::strlen(path) - 4 + 1, 'b');
  EXPECT_EQ(status_of([&] { SetCnfName(name.c_str()); }), 1);
}

TEST_F(ConfigFile, ReadsOnlyAWholeMarkedImage) {
  std::string img = image();
  std::string unmarked = img;
  unmarked[DD_ID] = 'X';
  struct Case {
    const char* what;
    std::string bytes;
    int result;
  };
  const Case cases[] = {
      {"whole", config_of(img), 1},
      {"bytes after the image", config_of(img) + "more", 1},
      {"image shorter than its length", config_of(img).substr(0, img.size()), 0},
      {"length word only", config_of(img).substr(0, 2), 0},
      {"one byte", "\x10", 0},
      {"empty", "", 0},
      {"no DR", config_of(unmarked), 0},
      {"shorter than a parameter block", config_of(img.substr(0, DRVDATA_SIZE - 1)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes(file("INSTALL.CNF"), c.bytes);
    EXPECT_EQ(ReadPP(), c.result);
    if (c.result == 1) {
      EXPECT_EQ(driversize, img.size());
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(driver), driversize), img);
    }
  }
}

// The upper-cased name still finds a file and a folder written in another
// case; a folder or a missing file is no configuration.
TEST_F(ConfigFile, FindsAnExistingFileWhateverItsCase) {
  std::filesystem::create_directory(file("Sub"));
  write_bytes(file("Sub/my.cnf"), config_of(image()));
  SetCnfName((dir + "/sub/my").c_str());
  EXPECT_EQ(ReadPP(), 1);

  std::filesystem::create_directory(file("FOLDER.CNF"));
  SetCnfName("folder");
  std::strcpy(cnfpath, path);
  EXPECT_EQ(ReadPP(), 0);
  SetCnfName("missing");
  EXPECT_EQ(ReadPP(), 0);
}

// Saving a loaded, changed configuration over one in another case writes
// that file, the length word and the image, and nothing after it.
TEST_F(ConfigFile, SavesOverTheExistingFileByteForByte) {
  std::string img = image();
  write_bytes(file("mine.cnf"), config_of(img) + "trailing");
  SetCnfName("MINE");
  ASSERT_EQ(ReadPP(), 1);
  driver[DD_FLAGS] ^= DF_ROTATE;
  flags = FLAG_LOADED | FLAG_CHANGED;
  type("\r");  // Yes, the default
  EXPECT_EQ(InstallPP(), 1);
  std::string expected = img;
  expected[DD_FLAGS] = static_cast<char>(expected[DD_FLAGS] ^ DF_ROTATE);
  EXPECT_EQ(file_bytes(file("mine.cnf")), config_of(expected));
  EXPECT_FALSE(std::filesystem::exists(file("MINE.CNF")));
  EXPECT_EQ(flags, FLAG_LOADED);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);  // and the library
}

// A name that holds a file that is no configuration (one the user typed by
// mistake, say) is replaced only when the user says so; No is the default.
TEST_F(ConfigFile, AsksBeforeReplacingAFileThatIsNoConfiguration) {
  const std::string img = image();
  std::string unmarked = config_of(img);
  unmarked[2 + DD_ID] = 'X';
  struct Case {
    const char* what;
    std::string old_bytes;
    const char* keys;
    int result;
  };
  const Case cases[] = {
      {"a text, Enter", "notes\r\n", "\r", 0},
      {"a text, No", "notes\r\n", "n\r", 0},
      {"a text, Yes", "notes\r\n", "y\r", 1},
      {"a text, Esc", "notes\r\n", "\x1b", -1},
      {"empty, Yes", "", "yes\r", 1},
      {"short of its length, No", config_of(img).substr(0, 40), "\r", 0},
      {"unmarked, Yes", unmarked, "Y\r", 1},
      {"a wrong answer, then No", "notes", "x\r \r", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes(file("INSTALL.CNF"), config_of(img));
    ASSERT_EQ(ReadPP(), 1);
    write_bytes(file("PLOT.TXT"), c.old_bytes);
    SetCnfName("plot.txt");
    flags = FLAG_LOADED | FLAG_CHANGED;
    type("\r");  // Save: Yes
    type(c.keys);
    EXPECT_EQ(InstallPP(), c.result);
    EXPECT_EQ(host.keys_left(), 0u);
    EXPECT_NE(screen_now().find(std::string(path) + "PLOT.TXT"), std::string::npos);
    EXPECT_NE(screen_now().find("is not a configuration file.  Replace it?"), std::string::npos);
    EXPECT_EQ(file_bytes(file("PLOT.TXT")), c.result == 1 ? config_of(img) : c.old_bytes);
    std::strcpy(cnfname, "INSTALL.CNF");
  }
}

// A configuration, or nothing at all, is saved over without the question.
TEST_F(ConfigFile, ReplacesAConfigurationOrNothingUnasked) {
  const std::string img = image();
  for (bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "a configuration" : "nothing");
    write_bytes(file("INSTALL.CNF"), config_of(img));
    ASSERT_EQ(ReadPP(), 1);
    std::filesystem::remove(file("NEW.CNF"));
    if (exists) write_bytes(file("NEW.CNF"), config_of(img) + "more");
    SetCnfName("new");
    flags = FLAG_LOADED | FLAG_CHANGED;
    type("\r");
    EXPECT_EQ(InstallPP(), 1);
    EXPECT_EQ(host.keys_left(), 0u);
    EXPECT_EQ(screen_now().find("Replace it?"), std::string::npos);
    EXPECT_EQ(file_bytes(file("NEW.CNF")), config_of(img));
    std::strcpy(cnfname, "INSTALL.CNF");
  }
}

// A save that cannot be opened ends the program with the message, and the
// old configuration stays as it was.
TEST_F(ConfigFile, ASaveThatCannotOpenIsFatal) {
  std::string img = image();
  ASSERT_EQ(::symlink("nowhere/INSTALL.CNF", file("LINK.CNF").c_str()), 0);
  write_bytes(file("INSTALL.CNF"), config_of(img));
  ASSERT_EQ(ReadPP(), 1);
  SetCnfName("link");
  flags = FLAG_LOADED | FLAG_CHANGED;
  type("y\r");
  EXPECT_EQ(status_of([] { InstallPP(); }), 1);
  EXPECT_NE(screen_now().find("Fatal error - Unable to open " + std::string(path) + "LINK.CNF"), std::string::npos);
  EXPECT_EQ(file_bytes(file("INSTALL.CNF")), config_of(img));
}

}  // namespace
}  // namespace install::testing
