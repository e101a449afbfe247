#include "platform/terminal/terminal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/pc/dos_file_writer.h"

namespace platform::terminal_guard {

namespace {

// Everything the handlers touch is fixed storage set up before they run.
struct termios saved_modes;
int tty_fd = -1;
char reset_strings[512];
size_t reset_length = 0;
volatile sig_atomic_t armed = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t signals_break = 0;
volatile sig_atomic_t break_asked = 0;
bool break_taken = false;
int wake_pipe[2] = {-1, -1};

const int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
const int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kGuardedCount = 9;
struct sigaction old_actions[kGuardedCount];
struct sigaction old_winch;
struct sigaction old_cont;
bool atexit_registered = false;

// Async-signal-safe: write(2) and tcsetattr(3) only.
void restore_now() {
  if (!armed) return;
  armed = 0;
  size_t done = 0;
  while (done < reset_length) {
    ssize_t n = write(STDOUT_FILENO, reset_strings + done, reset_length - done);
    if (n <= 0) break;  // a hung-up terminal takes nothing more
    done += static_cast<size_t>(n);
  }
  tcsetattr(tty_fd, TCSANOW, &saved_modes);
}

void on_fatal_signal(int sig) {
  int saved_errno = errno;
  // A half-written file is of no use to anyone; the old one stays.
  dos_remove_temps_in_flight();
  restore_now();
  errno = saved_errno;
  // SA_RESETHAND put the default action back; the re-raised signal is
  // delivered when this handler returns and ends the program as usual.
  raise(sig);
}

void wake_host() {
  if (wake_pipe[1] >= 0) {
    char byte = 'w';
    (void)!write(wake_pipe[1], &byte, 1);
  }
}

void on_termination_signal(int sig) {
  bool asks_break = sig == SIGINT || sig == SIGTERM || sig == SIGHUP;
  if (!signals_break || !asks_break || break_asked) {
    signal(sig, SIG_DFL);
    on_fatal_signal(sig);
    return;
  }
  int saved_errno = errno;
  break_asked = 1;
  wake_host();
  errno = saved_errno;
}

void on_winch(int) {
  int saved_errno = errno;
  resized = 1;
  wake_host();
  errno = saved_errno;
}

void on_cont(int) {
  int saved_errno = errno;
  continued = 1;
  wake_host();
  errno = saved_errno;
}

void at_exit() {
  dos_remove_temps_in_flight();
  restore_now();
}

void set_nonblocking_cloexec(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

sigset_t termination_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kTerminationSignals) sigaddset(&set, sig);
  return set;
}

}  // namespace

bool arm(int fd) {
  if (tcgetattr(fd, &saved_modes) != 0) return false;
  tty_fd = fd;
  reset_length = 0;
  if (wake_pipe[0] < 0 && pipe(wake_pipe) == 0) {
    set_nonblocking_cloexec(wake_pipe[0]);
    set_nonblocking_cloexec(wake_pipe[1]);
  }
  resized = 0;
  continued = 0;
  armed = 1;

  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  int i = 0;
  // A termination signal may only ask for a break, so its handler stays;
  // it puts the default action back itself before it ends the program.
  action.sa_handler = on_termination_signal;
  action.sa_flags = 0;
  for (int sig : kTerminationSignals) sigaction(sig, &action, &old_actions[i++]);
  action.sa_handler = on_fatal_signal;
  action.sa_flags = SA_RESETHAND;
  for (int sig : kCrashSignals) sigaction(sig, &action, &old_actions[i++]);

  struct sigaction winch;
  std::memset(&winch, 0, sizeof winch);
  winch.sa_handler = on_winch;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &winch, &old_winch);
  winch.sa_handler = on_cont;
  sigaction(SIGCONT, &winch, &old_cont);

  if (!atexit_registered) {
    atexit_registered = true;
    std::atexit(at_exit);
  }
  return true;
}

void set_reset_strings(const std::string& strings) {
  // Written while no handler can read it half-done.
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  reset_length = strings.size() < sizeof reset_strings ? strings.size() : sizeof reset_strings;
  std::memcpy(reset_strings, strings.data(), reset_length);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

int wake_fd() { return wake_pipe[0]; }

bool take_resize() {
  char buf[64];
  while (wake_pipe[0] >= 0 && read(wake_pipe[0], buf, sizeof buf) > 0) {
  }
  if (!resized) return false;
  resized = 0;
  return true;
}

bool take_continued() {
  if (!continued) return false;
  continued = 0;
  return true;
}

void set_signals_break(bool on) {
  signals_break = on ? 1 : 0;
  break_asked = 0;
  break_taken = false;
}

bool take_break() {
  // break_asked stays set, so that a second signal ends the program at once.
  if (!break_asked || break_taken) return false;
  break_taken = true;
  return true;
}

void disarm() {
  if (tty_fd < 0) return;
  int i = 0;
  for (int sig : kTerminationSignals) sigaction(sig, &old_actions[i++], nullptr);
  for (int sig : kCrashSignals) sigaction(sig, &old_actions[i++], nullptr);
  sigaction(SIGWINCH, &old_winch, nullptr);
  sigaction(SIGCONT, &old_cont, nullptr);
  if (armed) {
    armed = 0;
    tcsetattr(tty_fd, TCSANOW, &saved_modes);
  }
  tty_fd = -1;
}

HoldSignals::HoldSignals() {
  sigset_t set = termination_set();
  sigprocmask(SIG_BLOCK, &set, &before_);
}

HoldSignals::~HoldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace platform::terminal_guard
