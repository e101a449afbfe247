// A run without a terminal ended by a signal in the middle of a write: the
// temporary file goes, the old file stays, and the parent sees the signal.
#include "platform/pc/dos_write_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pc/dos_file_writer.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::TempDir;

// Writes half of state.SAV in a child that then gets the signal; its status.
int write_and_raise(const TempDir& dir, int sig, bool ignored_at_start) {
  pid_t child = ::fork();
  if (child == 0) {
    if (ignored_at_start) ::signal(sig, SIG_IGN);
    platform::dos_remove_temps_on_signals();
    platform::DosFileWriter w;
    if (!w.open(dir.file("state.SAV"))) ::_exit(3);
    w.write("half a file");
    if (dir.entries() != 2) ::_exit(4);
    ::raise(sig);
    w.write(" and the rest");
    ::_exit(w.commit() ? 0 : 5);
  }
  int status = -1;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return status;
}

TEST(DosWriteSignals, AnEndingSignalRemovesTheTemporaryFileAndEndsTheRunByItself) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    TempDir dir;
    dir.write("state.SAV", "old");
    int status = write_and_raise(dir, sig, false);
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig << ": exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(dir.read("state.SAV"), "old") << "signal " << sig;
    EXPECT_EQ(dir.entries(), 1) << "signal " << sig << ": the temporary file is left";
  }
}

// However many files a run writes at once (a plotting module may open a
// dozen), a signal leaves none of their temporary files.
TEST(DosWriteSignals, EveryWriteInFlightLosesItsTemporaryFile) {
  TempDir dir;
  constexpr int WRITES = 15;
  for (int i = 0; i < WRITES; ++i) dir.write("plot" + std::to_string(i) + ".OUT", "old");
  pid_t child = ::fork();
  if (child == 0) {
    platform::dos_remove_temps_on_signals();
    std::vector<std::unique_ptr<platform::DosFileWriter>> writes;
    for (int i = 0; i < WRITES; ++i) {
      writes.push_back(std::make_unique<platform::DosFileWriter>());
      if (!writes.back()->open(dir.file("plot" + std::to_string(i) + ".OUT"))) ::_exit(3);
      writes.back()->write("half");
    }
    if (dir.entries() != 2 * WRITES) ::_exit(4);
    ::raise(SIGHUP);
    ::_exit(5);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(dir.entries(), WRITES);
  for (int i = 0; i < WRITES; ++i) EXPECT_EQ(dir.read("plot" + std::to_string(i) + ".OUT"), "old") << i;
}

// nohup and its like: a signal ignored when the run began is still ignored,
// and the write goes on to its end.
TEST(DosWriteSignals, ASignalIgnoredAtTheStartStaysIgnored) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    TempDir dir;
    dir.write("state.SAV", "old");
    int status = write_and_raise(dir, sig, true);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << sig;
    EXPECT_EQ(dir.read("state.SAV"), "half a file and the rest");
    EXPECT_EQ(dir.entries(), 1);
  }
}

}  // namespace
