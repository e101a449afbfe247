#include "install/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite_version.h"

namespace install {
namespace {

// Only the two double-dash words are answered; "/" and single "-" arguments,
// and names, are left to the program as they always were.
TEST(InstallCommandLine, AnswersHelpAndVersionOnly) {
  struct Case {
    std::vector<const char*> args;
    const char* starts;  // nullptr: the program runs
  };
  const Case cases[] = {
      {{"--version"}, "install " SUITE_VERSION "\n"},
      {{"/c", "plot", "--version"}, "install " SUITE_VERSION "\n"},
      {{"--help"}, "Usage: install [/c] [FILE]\n"},
      {{"-x", "--help", "--version"}, "Usage: install [/c] [FILE]\n"},
      {{}, nullptr},
      {{"-h"}, nullptr},
      {{"-V"}, nullptr},
      {{"/h"}, nullptr},
      {{"/?"}, nullptr},
      {{"--helpme"}, nullptr},
      {{"-help"}, nullptr},
      {{"help"}, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"install"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
    std::string text;
    bool answered = info_option(static_cast<int>(argv.size()), argv.data(), &text);
    EXPECT_EQ(answered, c.starts != nullptr);
    if (c.starts != nullptr) {
      EXPECT_EQ(text.substr(0, std::string(c.starts).size()), c.starts);
    }
  }
}

}  // namespace
}  // namespace install
