// Shows a test page in this terminal the way View shows a chart, so the
// graphics path can be tried by eye in any terminal: a frame, diagonals, a
// curve, one-pixel lines and a row of glyph boxes with their characters.
//   show_page [braille|sixel|kitty]   (forces a kind; the cell size still
//                                      comes from the terminal)
#include <termios.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/ioctl.h>

#include "platform/page/graphics_probe.h"
#include "platform/page/page_present.h"

namespace {

// Integer error-stepping line that includes both endpoints: the longer axis advances on each pass,
// and the shorter one only when err reaches the longer length. From (0,0) to (639,199), err starts
// at 319, goes to 518, then 717, which wraps to 78 and moves y to 1 at x = 2. Equal endpoints set
// a single pixel.
void line(platform::GraphicsPage& page, int x0, int y0, int x1, int y1) {
  int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  int sx = x0 <= x1 ? 1 : -1, sy = y0 <= y1 ? 1 : -1;
  int major = std::max(dx, dy), err = major / 2;
  for (int i = 0; i <= major; ++i) {
    page.set(x0, y0);
    if (dx > dy) {
      x0 += sx;
      err += dy;
      if (err >= dx) { err -= dx; y0 += sy; }
    } else {
      y0 += sy;
      err += dx;
      if (err >= dy) { err -= dy; x0 += sx; }
    }
  }
}

void test_page(platform::GraphicsPage& page) {
  line(page, 0, 0, 639, 0);
  line(page, 639, 0, 639, 199);
  line(page, 639, 199, 0, 199);
  line(page, 0, 199, 0, 0);
  line(page, 0, 0, 639, 199);
  line(page, 639, 0, 0, 199);
  int px = 40, py = 100;
  for (int x = 40; x < 600; ++x) {
    // Subtracting makes positive sine values rise, since y grows downward. The curve stays within
    // rows 30 to 170, inside the frame.
    int y = 100 - static_cast<int>(std::lround(70 * std::sin((x - 40) / 60.0)));
    // Joining to the previous point closes gaps where rounding moves y by two rows in one column.
    line(page, px, py, x, y);
    px = x;
    py = y;
  }
  const char* title = "Test page";
  for (int i = 0; title[i]; ++i) {
    int x = 280 + 8 * i;
    for (int k = 0; k < 8; ++k) {
      page.set(x + k, 10);
      page.set(x + k, 17);
      page.set(x, 10 + k);
      page.set(x + 7, 10 + k);
    }
    page.mark_glyph(x, 10, static_cast<uint8_t>(title[i]));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Probed before any drawing, on descriptors 0 and 1.
  platform::GraphicsCaps caps = platform::probe_graphics_caps(0, 1, std::getenv("TMUX") != nullptr, 400);
  if (argc > 1) {
    // Only the kind is replaced; an unrecognised word keeps the probed one.
    if (!std::strcmp(argv[1], "braille")) caps.kind = platform::GraphicsCaps::Braille;
    if (!std::strcmp(argv[1], "sixel")) caps.kind = platform::GraphicsCaps::Sixel;
    if (!std::strcmp(argv[1], "kitty")) caps.kind = platform::GraphicsCaps::Kitty;
  }
  winsize ws{};
  int rows = 24, cols = 80;
  // If the query fails or reports zero rows, 24 by 80 stands.
  if (ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  }
  platform::GraphicsPage page;
  test_page(page);
  std::string out = platform::compose_page_view(caps, page, rows, cols);
  std::fwrite(out.data(), 1, out.size(), stdout);
  // Flushed so the whole page is out before read blocks.
  std::fflush(stdout);

  termios saved{};
  bool tty = tcgetattr(0, &saved) == 0;
  if (tty) {
    termios raw = saved;
    // Without ICANON one key ends the wait, with no Enter needed; without ECHO that key isn't
    // printed over the picture.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    tcsetattr(0, TCSANOW, &raw);
  }
  char c;
  if (read(0, &c, 1) < 0) c = 0;
  if (tty) tcsetattr(0, TCSANOW, &saved);
  out = platform::compose_page_removal(caps) + "\x1b[2J\x1b[H";
  std::fwrite(out.data(), 1, out.size(), stdout);
  // Printed after the clear, which would otherwise wipe it.
  std::fprintf(stderr, "kind %d cell %dx%d max %dx%d, %dx%d cells\n", caps.kind, caps.cell_width,
               caps.cell_height, caps.max_width, caps.max_height, cols, rows);
  return 0;
}
