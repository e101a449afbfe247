// Why a file could not be opened, as the messages say it.
#include "platform/pc/dos_file_reason.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

using corvid_test::TempDir;

TEST(DosFileReason, WhyAFileCannotBeRead) {
  TempDir dir(true);
  dir.write("big.csv", std::string(101, 'x'));
  dir.make_dir("folder");
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  const struct {
    const char* name;
    std::string reason;
  } cases[] = {
      {"missing.csv", "no such file"},
      {"no/such/dir/x.csv", "no such file"},
      {"folder", "is a folder"},
      {"pipe", "not a regular file"},
      {"big.csv", "too large: more than 100 bytes"},
      {".csv", "the name has nothing before its extension"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::dos_read_failure_reason(c.name, 100), c.reason) << c.name;
}

TEST(DosFileReason, WhyAFileCannotBeWritten) {
  TempDir dir(true);
  dir.make_dir("folder");
  dir.write("plain", "");
  const struct {
    const char* name;
    std::string reason;
  } cases[] = {
      {"no/such/dir/x.PLT", "no such folder"},
      {"folder", "is a folder"},
      {"plain/x.PLT", "not a folder: plain"},
      {"SUB\\", "the name has nothing before its extension"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::dos_write_failure_reason(c.name), c.reason) << c.name;
  // Where the name shows nothing wrong, the failure's own errno speaks.
  errno = ENOSPC;
  EXPECT_EQ(platform::dos_write_failure_reason("new.PLT"), "no space left on device");
}

TEST(DosFileReason, WhatTheUserMayNotDo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may read and write what the modes refuse";
  TempDir dir(true);
  dir.write("LOWER.csv", "1,2\n");
  dir.make_dir("folder");
  ASSERT_EQ(::chmod("LOWER.csv", 0), 0);
  ASSERT_EQ(::chmod("folder", 0555), 0);
  EXPECT_EQ(platform::dos_read_failure_reason("lower.csv"), "permission denied");
  EXPECT_EQ(platform::dos_write_failure_reason("folder/x.PLT"), "permission denied");
  ::chmod("folder", 0755);
}

}  // namespace
