// Giving the terminal back on the ways out that skip an orderly stop: a
// termination signal (SIGTERM, SIGHUP, SIGINT, SIGQUIT), a crash (SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE, SIGILL) and exit(). The handlers only do what is
// safe inside a signal handler: write the terminal's reset strings, put the
// saved terminal modes back, remove the temporary file of a write in
// progress, and re-raise the signal so that it ends the program as it would
// have. Also the SIGWINCH and SIGCONT notices for the host.
#pragma once
#include <signal.h>

#include <string>

namespace platform::terminal_guard {

// Remembers the modes of the terminal on fd (before anything changes them),
// installs the handlers, and opens the pipe that wakes the host's wait for
// input on SIGWINCH and SIGCONT. False when fd is no terminal.
bool arm(int fd);

// What to write to the terminal before the modes go back: leave the
// alternate screen, show the cursor, reset the colours. Known only once
// curses has read the terminal's description.
void set_reset_strings(const std::string& strings);

// The read end of the wake-up pipe, for poll().
int wake_fd();

// True once after each SIGWINCH (and drains the wake-up pipe).
bool take_resize();

// True once after each SIGCONT: the program was stopped, and whatever it
// showed may have been drawn over meanwhile. Call after take_resize, which
// drains the pipe.
bool take_continued();

// With on, the first SIGINT, SIGTERM or SIGHUP only asks the program to end
// the way Ctrl-C at the keyboard would (take_break, at its next key wait);
// a second one ends it at once. Off (the start): every one ends it at once.
void set_signals_break(bool on);

// True once after such a signal.
bool take_break();

// The orderly end: puts the saved modes back and the old handlers.
void disarm();

// Termination signals wait while the screen is being written, so that the
// reset strings never land inside a half-written escape sequence.
class HoldSignals {
 public:
  HoldSignals();
  ~HoldSignals();
  HoldSignals(const HoldSignals&) = delete;
  HoldSignals& operator=(const HoldSignals&) = delete;

 private:
  sigset_t before_;
};

}  // namespace platform::terminal_guard
