// Why a file could not be opened, as the messages say it.
#include "platform/pc/dos_file_reason.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::Reach;
using corvid_test::TempDir;

// The limit passed below is 100 bytes, so the file of 101 is the smallest that is too large. The
// pipe has no writer, and a plain blocking open of it for reading would never return.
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

// A missing folder and a plain file used as a folder are told apart, and for the latter the reason
// names the part of the path at fault.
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
  // Nothing may come between setting errno and this call, as any library call in between could
  // overwrite it.
  EXPECT_EQ(platform::dos_write_failure_reason("new.PLT"), "no space left on device");
}

// Root may read and write what the modes refuse, so as root the names are
// tried by an unprivileged user in a child.
TEST(DosFileReason, WhatTheUserMayNotDo) {
  // The file is stored as LOWER.csv but asked for as lower.csv: permission denied, rather than no
  // such file, shows that the lookup ignored case.
  TempDir dir(true, Reach::ANYONE);
  dir.write("LOWER.csv", "1,2\n");
  dir.make_dir("folder");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod("LOWER.csv", 0), 0);
  ASSERT_EQ(::chmod("folder", 0555), 0);
  // Both checks are folded into one bool because a gtest failure recorded in the child would be
  // lost to the parent; only the exit status gets across.
  auto reasons = [] {
    return platform::dos_read_failure_reason("lower.csv") == "permission denied" &&
           platform::dos_write_failure_reason("folder/x.PLT") == "permission denied";
  };
  if (corvid_test::running_as_root()) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The group goes first, since a process that has given up root may no longer change it.
      // Status 2 means the switch failed, 1 that a reason was wrong. _exit runs no destructors, so
      // the directory is left to the parent.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(reasons() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  } else {
    EXPECT_EQ(platform::dos_read_failure_reason("lower.csv"), "permission denied");
    EXPECT_EQ(platform::dos_write_failure_reason("folder/x.PLT"), "permission denied");
  }
  ::chmod("folder", 0755);
}

}  // namespace
