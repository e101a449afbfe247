#include "platform/terminal/terminal_host.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/terminal/terminal_guard.h"
#include "platform/terminal/write_all.h"

// Last: it defines a macro for every capability name (lines, bell, ...).
#include <term.h>

namespace platform {

namespace {

// How long a lone ESC waits for the rest of an escape sequence. Terminals
// send a key's sequence in one write, so a short wait tells the Esc key
// from the start of an arrow without making Esc feel slow.
constexpr int kEscWaitMs = 50;

bool same_page(const GraphicsPage& a, const GraphicsPage& b) {
  if (std::memcmp(a.bits, b.bits, sizeof a.bits) != 0 || a.mark_count != b.mark_count) return false;
  for (int i = 0; i < a.mark_count; ++i) {
    const GlyphMark& m = a.marks[i];
    const GlyphMark& n = b.marks[i];
    if (m.x != n.x || m.y != n.y || m.ch != n.ch) return false;
  }
  return true;
}

// tputs() hands out the expanded strings one character at a time.
std::string* expand_target = nullptr;
int append_to_target(int ch) {
  expand_target->push_back(static_cast<char>(ch));
  return ch;
}

bool is_string(const char* s) { return s != nullptr && s != reinterpret_cast<const char*>(-1); }

// A capability's string as the terminal takes it (padding worked out), or
// nothing when the terminal has none.
std::string expanded(const char* value) {
  std::string out;
  if (!is_string(value)) return out;
  expand_target = &out;
  tputs(value, 1, append_to_target);
  expand_target = nullptr;
  return out;
}

// What endwin() would write, kept for the signal handlers: normal
// attributes and colours, the cursor shown, the alternate screen left.
std::string reset_strings() {
  std::string out;
  for (const char* cap : {"sgr0", "op", "cnorm", "rmcup"}) out += expanded(tigetstr(cap));
  return out;
}

// The move to the top left corner.
std::string home_string() {
  std::string home = expanded(tigetstr("home"));
  if (home.empty()) {
    const char* cup = tigetstr("cup");
    if (is_string(cup)) home = expanded(tiparm(cup, 0, 0));
  }
  return home;
}

// Input as the BIOS saw it: every byte, none turned into a signal or a
// newline, and all eight bits (UTF-8).
void set_raw_input_modes(int fd) {
  struct termios modes;
  if (tcgetattr(fd, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &modes);
}

// Whether the terminal TERM names can move the cursor to any cell. An
// unknown or empty TERM passes here; curses refuses it in its own words.
bool can_address_cursor() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return true;
  bool addressable = is_string(tigetstr("cup")) && tigetflag("hc") <= 0;
  del_curterm(cur_term);
  return addressable;
}

}  // namespace

TerminalHost::TerminalHost(std::string program_name, std::unique_ptr<GraphicsDisplay> graphics)
    : program_name_(std::move(program_name)), display_(std::move(graphics)) {}
TerminalHost::~TerminalHost() { stop(); }

bool TerminalHost::start() {
  if (started_) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error_ = "needs a terminal for its standard input and output";
    return false;
  }
  // Only the character type: numbers are read and written in the "C" way.
  // A terminal whose character set is not UTF-8 is not sent UTF-8: the page
  // is painted with its own line-drawing characters and ASCII instead.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  // A terminal that cannot put the cursor on a cell (TERM=dumb, a printing
  // terminal) could only scroll the page past; it is refused before
  // anything is sent to it.
  if (!can_address_cursor()) {
    const char* term = std::getenv("TERM");
    error_ = std::string("cannot work with the terminal type \"") + (term ? term : "") +
             "\", which cannot move the cursor";
    return false;
  }

  // Handlers first, so that curses leaves SIGINT, SIGTERM and SIGWINCH to us.
  if (!terminal_guard::arm(STDIN_FILENO)) {
    error_ = "cannot read the terminal's modes";
    return false;
  }
  terminal_guard::set_signals_break(signals_break_);
  if (display_) display_->probe(STDIN_FILENO, STDOUT_FILENO);

  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ == nullptr) {
    terminal_guard::disarm();
    const char* term = std::getenv("TERM");
    error_ = std::string("cannot work with the terminal type \"") + (term ? term : "") + "\"";
    return false;
  }
  set_term(curses_);
  terminal_guard::set_reset_strings(reset_strings());
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Keys are read here, not by curses; its look-ahead would stall updates.
  typeahead(-1);
  set_raw_input_modes(STDIN_FILENO);
  def_prog_mode();

  painter_.start(utf8_);
  started_ = true;
  handle_resize();
  return true;
}

void TerminalHost::stop() {
  if (!started_) return;
  started_ = false;
  {
    terminal_guard::HoldSignals hold;
    take_down_graphics();
    curs_set(1);
    endwin();
  }
  delscreen(curses_);
  curses_ = nullptr;
  terminal_guard::disarm();
  shown_ = Shown::Nothing;
  keys_.clear();
  if (leave_text_) print_text_page();
}

void TerminalHost::print_text_page() const {
  // Down to the last row that holds anything, or the cursor's if lower;
  // blanks at the ends of rows are dropped.
  int last = screen_.cursor_row() < SCREEN_ROWS ? screen_.cursor_row() : SCREEN_ROWS - 1;
  for (int r = SCREEN_ROWS - 1; r > last; --r) {
    std::string row = screen_.row_text(r);
    if (row.find_first_not_of(' ') != std::string::npos) {
      last = r;
      break;
    }
  }
  std::string out;
  for (int r = 0; r <= last; ++r) {
    std::string row = screen_.row_text(r);
    row.erase(row.find_last_not_of(' ') + 1);
    for (char c : row) {
      if (utf8_) {
        append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(c)));
        continue;
      }
      // Out of curses the terminal's line drawing is not switched on: lines
      // and corners are drawn with ASCII.
      NarrowGlyph g = narrow_glyph_of(static_cast<uint8_t>(c));
      out += g.line_drawing ? ascii_of_line_drawing(g.ch) : g.ch;
    }
    out += '\n';
  }
  write_all(STDOUT_FILENO, out);
}

void TerminalHost::take_down_graphics() {
  if (shown_ != Shown::Graphics) return;
  display_->clear();
  // The picture went to the terminal behind curses' back and left the
  // cursor at its end, while curses still believes it at the top left,
  // where the blank backdrop left it (TextPainter::blank); without this its
  // next clear would start at the wrong cell. The move goes straight to the
  // terminal, like the picture: curses' own output is all written out here.
  write_all(STDOUT_FILENO, home_string());
}

bool TerminalHost::too_small() const { return rows_ < SCREEN_ROWS || cols_ < SCREEN_COLS; }

void TerminalHost::handle_resize() {
  struct winsize size;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  rows_ = LINES;
  cols_ = COLS;
  take_down_graphics();
  clearok(curscr, TRUE);  // everything is drawn again
  shown_ = Shown::Nothing;
}

void TerminalHost::take_notices() {
  bool resized = terminal_guard::take_resize();
  if (terminal_guard::take_continued()) {
    // Back from a stop: the shell may have set the terminal its own way and
    // drawn over the page; a picture shown behind curses' back is gone.
    reset_prog_mode();
    resized = true;
  }
  if (resized) handle_resize();
}

void TerminalHost::present() {
  terminal_guard::HoldSignals hold;
  if (graphics_ != nullptr && display_) {
    // The graphics page is scaled to any terminal size.
    if (shown_ == Shown::Graphics && presented_ && same_page(*presented_, *graphics_)) return;
    take_down_graphics();
    painter_.blank();
    display_->present(*graphics_, rows_, cols_);
    if (!presented_) presented_ = std::make_unique<GraphicsPage>();
    *presented_ = *graphics_;
    shown_ = Shown::Graphics;
    return;
  }
  if (too_small()) {
    if (shown_ != Shown::TooSmall) painter_.paint_too_small(program_name_, rows_, cols_);
    shown_ = Shown::TooSmall;
    return;
  }
  if (shown_ != Shown::Text) painter_.invalidate();
  painter_.paint(screen_);
  shown_ = Shown::Text;
}

void TerminalHost::read_input(int timeout_ms) {
  struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal_guard::wake_fd(), POLLIN, 0}};
  int count = fds[1].fd >= 0 ? 2 : 1;
  // Bytes held for an escape sequence get the rest of their time, however
  // long the caller would wait.
  if (decoder_.pending()) timeout_ms = kEscWaitMs;
  int ready = poll(fds, static_cast<nfds_t>(count), timeout_ms);
  if (ready < 0) {
    if (errno == EINTR || errno == EAGAIN) return;
    throw ProgramExit{1};
  }
  std::vector<TerminalInput> inputs;
  if (ready == 0) {
    decoder_.flush(inputs);
  } else if (fds[0].revents != 0) {
    char buf[256];
    ssize_t got = read(STDIN_FILENO, buf, sizeof buf);
    if (got > 0)
      decoder_.feed(std::string_view(buf, static_cast<size_t>(got)), inputs);
    else if (got == 0 || (errno != EINTR && errno != EAGAIN))
      throw ProgramExit{1};  // the terminal has gone away
  }
  // The keys that came with a refused one are waiting already: its beep
  // must not hold them up.
  int refused = 0;
  for (const TerminalInput& in : inputs) {
    if (in.refused)
      ++refused;
    else
      keys_.push_back(in.key);
  }
  for (; refused > 0; --refused) ring(refused > 1);
}

KeyEvent TerminalHost::wait_key() {
  if (!started_) throw ProgramExit{1};
  for (;;) {
    if (terminal_guard::take_break()) raise_break();
    take_notices();
    present();
    while (!keys_.empty()) {
      KeyEvent key = keys_.front();
      keys_.pop_front();
      // Keys are not acted on while the page cannot be seen.
      if (shown_ == Shown::TooSmall) {
        if (key.ch == 3) raise_break();
        continue;
      }
      return key;
    }
    read_input(-1);
  }
}

bool TerminalHost::key_ready() {
  if (!started_) return false;
  if (terminal_guard::take_break()) raise_break();
  take_notices();
  present();
  if (keys_.empty()) read_input(0);
  return !keys_.empty() && shown_ != Shown::TooSmall;
}

void TerminalHost::beep() { ring(false); }

void TerminalHost::ring(bool more_refused) {
  if (started_) ::beep();
  int64_t ns = pacing_.wait_for(more_refused || input_waiting(), steady_clock_ns());
  if (ns == 0) return;
  struct timespec wait = {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  // A signal asking to stop ends the wait, and the program, at once.
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    if (terminal_guard::take_break()) raise_break();
  }
}

bool TerminalHost::input_waiting() {
  if (!keys_.empty() || decoder_.pending()) return true;
  if (!started_) return false;
  struct pollfd in = {STDIN_FILENO, POLLIN, 0};
  return poll(&in, 1, 0) > 0;
}

void TerminalHost::show_graphics(const GraphicsPage* page) {
  const GraphicsPage* was = graphics_;
  graphics_ = page;
  if (page != nullptr || was == nullptr || !started_) return;
  // Back to text: whatever the graphics left goes, and the page is drawn
  // again from scratch, as the switch to text mode cleared the PC's screen.
  terminal_guard::HoldSignals hold;
  take_down_graphics();
  clearok(curscr, TRUE);
  shown_ = Shown::Nothing;
  present();
}

}  // namespace platform
