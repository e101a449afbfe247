// The graphics page inside curses: the picture goes straight to the tty
// (curses would take the escape sequences for text), and when it is taken
// away curses is told to paint the whole screen again, since the picture
// covered cells curses believes unchanged. Curses is never left: outside it
// the picture would land on the normal screen and stay there after exit.
#include "platform/page/page_display.h"

#include <curses.h>

#include <langinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/page/graphics_probe.h"
#include "platform/page/page_present.h"
#include "platform/terminal/write_all.h"

namespace platform {

namespace {

constexpr int PROBE_TIMEOUT_MS = 400;

// Curses keeps a belief of where the cursor is and which attributes are
// set, and moves relative to it; the picture left the cursor at home and
// the attributes normal. From the far corner every move toward home ends at
// home, whatever way curses picks, so this makes belief and terminal agree.
void resync_curses(int rows, int cols) {
  if (rows > 0 && cols > 0) mvcur(rows - 1, cols - 1, 0, 0);
  vidattr(A_NORMAL);
  std::fflush(stdout);
}

}  // namespace

void PageDisplay::probe(int in_fd, int out_fd) {
  caps_ = probe_graphics_caps(in_fd, out_fd, std::getenv("TMUX") != nullptr, PROBE_TIMEOUT_MS);
  // The host has set the locale of the terminal's character set by now.
  caps_.braille = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

void PageDisplay::present(const GraphicsPage& page, int rows, int cols) {
  // Shown again after a resize: the cursor state saved the first time stays.
  if (!showing_) {
    cursor_before_ = curs_set(0);
    showing_ = true;
  }
  // Whatever curses still holds goes out before the picture, not over it.
  doupdate();
  // Curses has read the terminal's colours by now: braille in colours uses them.
  caps_.colours = COLORS;
  write_all(caps_.out_fd, compose_page_view(caps_, page, rows, cols) + "\x1b[H");
  resync_curses(rows, cols);
}

void PageDisplay::clear() {
  write_all(caps_.out_fd, compose_page_removal(caps_));
  resync_curses(LINES, COLS);
  clearok(curscr, TRUE);
  if (showing_ && cursor_before_ != ERR) curs_set(cursor_before_);
  showing_ = false;
}

}  // namespace platform
