// Termination signals from outside: a break asked for at the next key wait,
// or the end at once, with the terminal's modes put back either way and the
// temporary file of a write in progress removed. SIGCONT noticed.
#include "platform/terminal/terminal_guard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/pc/dos_file_writer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace guard = platform::terminal_guard;

// A pseudo-terminal gives the guard a real terminal to arm on and leaves the one the tests run in
// alone. The guard is armed on the slave end; both ends stay open until the object goes.
struct Pty {
  int master = -1;
  int slave = -1;
  Pty() { EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
  ~Pty() {
    close(master);
    close(slave);
  }
};

// raise() returns only after the handler has run in this thread, so take_break() can be checked
// straight away. Arming and disarming inside the loop gives each signal its own round.
TEST(TerminalGuard, AskedForBreakTheFirstOfEachTerminationSignalAsksOnce) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    Pty pty;
    ASSERT_TRUE(guard::arm(pty.slave));
    guard::set_signals_break(true);
    EXPECT_FALSE(guard::take_break());
    raise(sig);
    EXPECT_TRUE(guard::take_break()) << sig;
    EXPECT_FALSE(guard::take_break()) << "a break is taken once";
    guard::disarm();
  }
}

TEST(TerminalGuardDeathTest, ASecondSignalOrOneNotAskedForBreakEndsAtOnce) {
  // This style runs the test program anew for each death test instead of going on in a plain fork,
  // so no guard state carries over from earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto run = [](bool breaks, int count) {
    Pty pty;
    // Status 3 keeps a failed arm apart from the 0 of a run that outlived its signals.
    if (!guard::arm(pty.slave)) _exit(3);
    guard::set_signals_break(breaks);
    // Nothing takes the break between the signals, so with a count of 2 the second arrives while
    // the first is still waiting.
    for (int i = 0; i < count; ++i) raise(SIGTERM);
    _exit(0);
  };
  EXPECT_EXIT(run(true, 2), testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(run(false, 1), testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(run(true, 1), testing::ExitedWithCode(0), "");
}

TEST(TerminalGuard, TheSavedModesComeBackWhenASignalEndsTheProgram) {
  Pty pty;
  struct termios before;
  ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
  // The signal must really kill a process, so a child takes it. The modes belong to the terminal
  // and not to the process, which lets the parent read them afterwards through its own open slave.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!guard::arm(pty.slave)) _exit(3);
    // The modes change only after arm(), so what has to come back is the state from before it.
    // cfmakeraw clears flags in both c_lflag and c_iflag, the two fields compared at the end.
    struct termios raw = before;
    cfmakeraw(&raw);
    tcsetattr(pty.slave, TCSANOW, &raw);
    raise(SIGHUP);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP);
  struct termios after;
  ASSERT_EQ(tcgetattr(pty.slave, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST(TerminalGuard, ASignalThatEndsTheProgramRemovesTheTemporaryFileInFlight) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    corvid_test::TempDir dir;
    dir.write("state.SAV", "old");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Pty pty;
      if (!guard::arm(pty.slave)) _exit(2);
      platform::DosFileWriter w;
      if (!w.open(dir.file("state.SAV"))) _exit(3);
      w.write("half a file");
      // Without this check the single entry expected at the end would prove nothing, as the
      // temporary file might never have existed.
      if (dir.entries() != 2) _exit(4);  // the temporary file beside it
      raise(sig);
      _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that exits by itself has failed, and its status from 2 to 5 tells which step it
    // reached.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status) << " for signal " << sig;
    EXPECT_EQ(WTERMSIG(status), sig);
    // The old contents survive because the unfinished write went to the file beside it.
    EXPECT_EQ(dir.read("state.SAV"), "old");
    EXPECT_EQ(dir.entries(), 1);
  }
}

TEST(TerminalGuard, SigcontIsNoticedOnceAndWakesTheHost) {
  Pty pty;
  ASSERT_TRUE(guard::arm(pty.slave));
  EXPECT_FALSE(guard::take_continued());
  raise(SIGCONT);
  // The one-second limit turns a missing wake-up into a failure instead of a hang.
  struct pollfd wake = {guard::wake_fd(), POLLIN, 0};
  EXPECT_EQ(poll(&wake, 1, 1000), 1) << "the host's wait for input ends";
  // The wake-up descriptor does not say what happened, so a continue must not be reported as a
  // resize too.
  EXPECT_FALSE(guard::take_resize());
  EXPECT_TRUE(guard::take_continued());
  EXPECT_FALSE(guard::take_continued());
  guard::disarm();
}

}  // namespace
