#include "penplot/device/plot_break.h"

#include <csignal>
#include <initializer_list>

namespace penplot {

namespace {

volatile std::sig_atomic_t break_count = 0;

void on_break(int) {
  if (break_count < 100) break_count = break_count + 1;
}

}  // namespace

void catch_plot_breaks() {
  struct sigaction sa = {};
  sa.sa_handler = on_break;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  // A hang-up (the terminal closed, the ssh session gone) is a stop like
  // the others: the pen is put away and the line's settings put back.
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old;
    // A hang-up ignored from the start (nohup) stays ignored; Ctrl-C is
    // the user's own, even when the shell ignored it for a job it put in
    // the background.
    if (sig == SIGHUP && sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &sa, nullptr);
  }
}

bool plot_break_requested() {
  return break_count != 0;
}

int plot_breaks() {
  return break_count;
}

void request_plot_break() {
  on_break(0);
}

void clear_plot_break() {
  break_count = 0;
}

}  // namespace penplot
