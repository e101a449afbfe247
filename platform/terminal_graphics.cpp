// The graphics page inside curses: the picture goes straight to the tty
// (curses would take the escape sequences for text), and when it is taken
// away curses is told to paint the whole screen again, since the picture
// covered cells curses believes unchanged. Curses is never left: outside it
// the picture would land on the normal screen and stay there after exit.
#include "platform/terminal_graphics.h"

#include <curses.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/graphics_probe.h"
#include "platform/page_present.h"

namespace platform {

namespace {

constexpr int PROBE_TIMEOUT_MS = 400;

bool showing = false;
int cursor_before = ERR;

void write_all(int fd, std::string_view s) {
  while (!s.empty()) {
    ssize_t n = ::write(fd, s.data(), s.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    s.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

GraphicsCaps detect_graphics_caps(int in_fd, int out_fd) {
  return probe_graphics_caps(in_fd, out_fd, std::getenv("TMUX") != nullptr, PROBE_TIMEOUT_MS);
}

void present_graphics_page(const GraphicsCaps& caps, const GraphicsPage& page, int rows, int cols) {
  // Shown again after a resize: the cursor state saved the first time stays.
  if (!showing) {
    cursor_before = curs_set(0);
    showing = true;
  }
  // Whatever curses still holds goes out before the picture, not over it.
  doupdate();
  write_all(caps.out_fd, compose_page_view(caps, page, rows, cols));
}

void clear_graphics_page(const GraphicsCaps& caps) {
  write_all(caps.out_fd, compose_page_removal(caps));
  clearok(curscr, TRUE);
  if (showing && cursor_before != ERR) curs_set(cursor_before);
  showing = false;
}

}  // namespace platform
