// The signal handlers on a terminal of their own (a pseudo-terminal): a
// write in progress loses its temporary file to a termination signal, and
// SIGCONT is noticed and wakes the host.
#include "platform/terminal/terminal_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/pc/dos_file_writer.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::TempDir;

// The terminal side of a new pseudo-terminal, or -1.
int open_pty(int* master) {
  *master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (*master < 0 || ::grantpt(*master) != 0 || ::unlockpt(*master) != 0) return -1;
  const char* name = ::ptsname(*master);
  return name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
}

TEST(TerminalGuard, ATerminationSignalRemovesTheTemporaryFileInFlight) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    TempDir dir;
    dir.write("state.SAV", "old");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int master;
      int tty = open_pty(&master);
      if (tty < 0 || !platform::terminal_guard::arm(tty)) ::_exit(2);
      platform::DosFileWriter w;
      if (!w.open(dir.file("state.SAV"))) ::_exit(3);
      w.write("half a file");
      if (::access(dir.file(".~state.SAV.tmp").c_str(), F_OK) != 0) ::_exit(4);
      ::raise(sig);
      ::_exit(5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status) << " for signal " << sig;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_FALSE(dir.exists(".~state.SAV.tmp")) << "signal " << sig;
    EXPECT_EQ(dir.read("state.SAV"), "old");
    EXPECT_EQ(dir.entries(), 1);
  }
}

TEST(TerminalGuard, SigcontIsNoticedOnceAndWakesTheHost) {
  int master;
  int tty = open_pty(&master);
  ASSERT_GE(tty, 0);
  ASSERT_TRUE(platform::terminal_guard::arm(tty));
  EXPECT_FALSE(platform::terminal_guard::take_continued());
  ::raise(SIGCONT);
  struct pollfd wake = {platform::terminal_guard::wake_fd(), POLLIN, 0};
  EXPECT_EQ(::poll(&wake, 1, 1000), 1) << "the host's wait for input ends";
  EXPECT_FALSE(platform::terminal_guard::take_resize());
  EXPECT_TRUE(platform::terminal_guard::take_continued());
  EXPECT_FALSE(platform::terminal_guard::take_continued());
  platform::terminal_guard::disarm();
  ::close(tty);
  ::close(master);
}

}  // namespace
