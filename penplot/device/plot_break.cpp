#include "penplot/device/plot_break.h"

#include <csignal>

namespace penplot {

namespace {

volatile std::sig_atomic_t break_flag = 0;

void on_break(int) {
  break_flag = 1;
}

}  // namespace

void catch_plot_breaks() {
  struct sigaction sa = {};
  sa.sa_handler = on_break;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

bool plot_break_requested() {
  return break_flag != 0;
}

void request_plot_break() {
  break_flag = 1;
}

void clear_plot_break() {
  break_flag = 0;
}

}  // namespace penplot
