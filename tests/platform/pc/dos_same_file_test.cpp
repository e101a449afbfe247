// Two names that lead to one file, however they get there, and names that
// only look alike.
#include "platform/pc/dos_same_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace {

TEST(DosSameFile, NamesOfOneFileAreTheSameFileOthersAreNot) {
  corvid_test::TempDir dir(true);
  dir.write("same.csv", "1,2\n");
  dir.write("twin.csv", "1,2\n");  // the same bytes, another file
  dir.make_dir("sub");
  ASSERT_EQ(::link("same.csv", "hard.csv"), 0);
  ASSERT_EQ(::symlink("same.csv", "soft.csv"), 0);
  ASSERT_EQ(::symlink("../same.csv", "sub/up.csv"), 0);
  ASSERT_EQ(::symlink("gone.csv", "dangling.csv"), 0);
  const std::string absolute = dir.file("same.csv");
  const struct {
    const char *a, *b;
    bool same;
  } cases[] = {
      {"same.csv", "same.csv", true},
      {"same.csv", "SAME.CSV", true},  // found as DOS finds it
      {"same.csv", "C:SAME.CSV", true},
      {"same.csv", "sub\\..\\same.csv", true},
      {"same.csv", absolute.c_str(), true},
      {"same.csv", "hard.csv", true},
      {"soft.csv", "same.csv", true},
      {"same.csv", "sub/up.csv", true},
      {"same.csv", "twin.csv", false},
      {"same.csv", "new.csv", false},
      {"new.csv", "new.csv", false},  // nothing to destroy
      {"dangling.csv", "gone.csv", false},
      {"same.csv", "", false},
      {"same.csv", "sub", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::dos_same_file(c.a, c.b), c.same) << c.a << " and " << c.b;
    EXPECT_EQ(platform::dos_same_file(c.b, c.a), c.same) << c.b << " and " << c.a;
  }
}

}  // namespace
