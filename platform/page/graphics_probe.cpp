/*
 * Questions a terminal through its own input and output and turns the replies into a choice of
 * graphics. probe_graphics_caps switches the input to unbuffered, silent reading, sends one or two
 * batches through ask, then restores the settings. Reply bytes pile up in a single string that
 * parse_terminal_replies rescans from the start, so a sequence split between two reads is
 * understood once its rest arrives. choose_graphics_caps does no input or output; it works from
 * the parsed replies and the window size alone.
 */
#include "platform/page/graphics_probe.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "platform/terminal/write_all.h"

namespace platform {

namespace {

constexpr char ESC = '\x1b';
// Must equal the i= number written out in KITTY_QUERY, since take_apc accepts only a reply
// carrying this id.
constexpr int KITTY_QUERY_ID = 31;
// A sixel terminal that does not say how big its graphics may be is held to
// xterm's default: a larger picture would be cut off there.
constexpr int UNTOLD_SIXEL_LIMIT = 1000;

// A tiny image the terminal is asked to check but not keep (a=q).
constexpr const char* KITTY_QUERY = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr const char* CELL_SIZE_QUERY = "\x1b[16t";
constexpr const char* TEXT_AREA_QUERY = "\x1b[14t";
constexpr const char* SIXEL_SIZE_QUERY = "\x1b[?2;1S";
constexpr const char* DEVICE_ATTRIBUTES = "\x1b[c";

// Splits "62;4;6" into 62, 4 and 6. An empty field counts as 0, and empty input still gives one 0,
// so the result has at least one element.
std::vector<int> numbers(std::string_view params) {
  std::vector<int> out;
  int v = 0;
  bool any = false;
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      // Stops adding digits once v reaches 100000, which keeps it below a million and clear of int
      // overflow however long the reply is.
      if (v < 100000) v = v * 10 + (c - '0');
      any = true;
    } else if (c == ';') {
      out.push_back(any ? v : 0);
      v = 0;
      any = false;
    }
  }
  out.push_back(any ? v : 0);
  return out;
}

void take_csi(char prefix, std::string_view params, char final, TerminalReplies& r) {
  std::vector<int> p = numbers(params);
  if (final == 'c' && prefix == '?') {
    ++r.device_attributes;
    // Starts at 1 because the first number gives the terminal's class, not a feature.
    for (size_t i = 1; i < p.size(); ++i)
      if (p[i] == 4) r.sixel = true;
  } else if (final == 't' && prefix == 0 && p.size() >= 3) {
    // Both size reports put height before width: "6;20;10" means cells 20 high and 10 wide.
    if (p[0] == 6) {
      r.cell_height = p[1];
      r.cell_width = p[2];
    } else if (p[0] == 4) {
      r.text_height = p[1];
      r.text_width = p[2];
    }
  } else if (final == 'S' && prefix == '?' && p.size() >= 2 && p[0] == 2) {
    // The status is kept even when no sizes follow, so a refusal leaves width and height at 0.
    r.graphics_status = p[1];
    if (p.size() >= 4) {
      r.graphics_width = p[2];
      r.graphics_height = p[3];
    }
  }
}

// "Gi=31;OK": the keys before the ';', the message after it.
void take_apc(std::string_view body, TerminalReplies& r) {
  if (body.empty() || body[0] != 'G') return;
  size_t semi = body.find(';');
  if (semi == std::string_view::npos) return;
  std::string_view keys = body.substr(1, semi - 1);
  std::string_view message = body.substr(semi + 1);
  bool ours = false;
  size_t pos = 0;
  while (pos <= keys.size()) {
    size_t comma = keys.find(',', pos);
    if (comma == std::string_view::npos) comma = keys.size();
    std::string_view kv = keys.substr(pos, comma - pos);
    // Compares the whole key, so "i=310" does not pass for id 31.
    if (kv == "i=" + std::to_string(KITTY_QUERY_ID)) ours = true;
    pos = comma + 1;
  }
  // An error message in place of OK leaves kitty_ok false.
  if (ours && message == "OK") r.kitty_ok = true;
}

}  // namespace

TerminalReplies parse_terminal_replies(std::string_view s) {
  TerminalReplies r;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != ESC || i + 1 >= s.size()) {
      ++i;
      continue;
    }
    char kind = s[i + 1];
    if (kind == '[') {
      size_t j = i + 2;
      char prefix = 0;
      if (j < s.size() && (s[j] == '?' || s[j] == '>' || s[j] == '=')) prefix = s[j++];
      size_t params = j;
      while (j < s.size() && static_cast<unsigned char>(s[j]) >= 0x20 && static_cast<unsigned char>(s[j]) < 0x40) ++j;
      // Stopping here leaves the unfinished sequence uncounted; the next parse sees it again with
      // more bytes behind it.
      if (j >= s.size()) break;  // cut off
      unsigned char final = static_cast<unsigned char>(s[j]);
      if (final >= 0x40 && final <= 0x7E) take_csi(prefix, s.substr(params, j - params), static_cast<char>(final), r);
      i = j + 1;
    } else if (kind == '_' || kind == 'P' || kind == ']') {
      // String replies end in ST (ESC \) or BEL.
      size_t j = i + 2;
      while (j < s.size() && s[j] != '\a' && !(s[j] == ESC && j + 1 < s.size() && s[j + 1] == '\\')) ++j;
      if (j >= s.size() || (s[j] == ESC && j + 1 >= s.size())) break;  // cut off
      // The other string kinds are only stepped over, so that their contents are not taken for
      // replies.
      if (kind == '_') take_apc(s.substr(i + 2, j - i - 2), r);
      i = j + (s[j] == '\a' ? 1 : 2);
    } else {
      i += 2;
    }
  }
  return r;
}

GraphicsCaps choose_graphics_caps(const TerminalReplies& r, const WindowSize& w) {
  GraphicsCaps caps;
  if (r.kitty_ok)
    caps.kind = GraphicsCaps::Kitty;
  else if (r.sixel)
    caps.kind = GraphicsCaps::Sixel;

  // The reported cell size comes first because it needs no division; the others are estimates,
  // such as 805 pixels over 80 columns giving 10.
  if (r.cell_width > 0 && r.cell_height > 0) {
    caps.cell_width = r.cell_width;
    caps.cell_height = r.cell_height;
  } else if (r.text_width > 0 && r.text_height > 0 && w.cols > 0 && w.rows > 0) {
    caps.cell_width = r.text_width / w.cols;
    caps.cell_height = r.text_height / w.rows;
  } else if (w.x_pixels > 0 && w.y_pixels > 0 && w.cols > 0 && w.rows > 0) {
    caps.cell_width = w.x_pixels / w.cols;
    caps.cell_height = w.y_pixels / w.rows;
  }
  if (caps.kind == GraphicsCaps::Sixel) {
    // graphics_status starts at -1, so a terminal that never answered the size question falls to
    // the default limit as well.
    if (r.graphics_status == 0 && r.graphics_width > 0 && r.graphics_height > 0) {
      caps.max_width = r.graphics_width;
      caps.max_height = r.graphics_height;
    } else {
      caps.max_width = UNTOLD_SIXEL_LIMIT;
      caps.max_height = UNTOLD_SIXEL_LIMIT;
    }
  }
  // Also catches a division that came to 0, such as 60 pixels over 80 columns. The reset covers
  // every field, out_fd included, so the caller has to set that afterwards.
  if (caps.cell_width <= 0 || caps.cell_height <= 0) {
    caps = GraphicsCaps{};
  }
  return caps;
}

namespace {

// Sends the questions and reads until the terminal has answered `wanted`
// Device Attributes requests in all, or the time is up.
bool ask(int in_fd, int out_fd, const std::string& questions, int wanted, int timeout_ms,
         std::string& answers) {
  if (!write_all(out_fd, questions)) return false;
  // One deadline covers the whole batch; replies arriving in small pieces or interrupted waits do
  // not extend it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // answers carries over from batch to batch, so wanted is a running total: 1 for the first batch,
  // 2 for the second.
  while (parse_terminal_replies(answers).device_attributes < wanted) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{in_fd, POLLIN, 0};
    int rc = ::poll(&p, 1, static_cast<int>(left.count()));
    // An interrupted poll goes round again, and the time left is worked out afresh.
    if (rc < 0 && errno == EINTR) continue;
    if (rc <= 0) return false;
    char buf[256];
    ssize_t n = ::read(in_fd, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    answers.append(buf, static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

GraphicsCaps probe_graphics_caps(int in_fd, int out_fd, bool in_tmux, int timeout_ms) {
  GraphicsCaps braille;
  braille.out_fd = out_fd;
  if (in_tmux || !::isatty(in_fd) || !::isatty(out_fd)) return braille;

  termios saved{};
  if (::tcgetattr(in_fd, &saved) != 0) return braille;
  termios raw = saved;
  // Without ICANON the replies can be read before any newline comes; without ECHO they are not
  // printed on the screen.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // With both at 0 a read returns at once, which leaves all the waiting to poll and its deadline.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(in_fd, TCSANOW, &raw) != 0) return braille;

  std::string answers;
  // The Device Attributes request must stay last: its reply marks the end of the batch, so
  // questions the terminal ignored cost no further waiting.
  std::string first = std::string(KITTY_QUERY) + CELL_SIZE_QUERY + TEXT_AREA_QUERY + DEVICE_ATTRIBUTES;
  bool answered = ask(in_fd, out_fd, first, 1, timeout_ms, answers);
  // Parsed even after a timeout, so whatever did arrive still counts towards the choice.
  TerminalReplies replies = parse_terminal_replies(answers);
  // The graphics size question only goes to a terminal that has sixel: to
  // one without, it could read as a scroll.
  if (answered && replies.sixel && !replies.kitty_ok) {
    answered = ask(in_fd, out_fd, std::string(SIXEL_SIZE_QUERY) + DEVICE_ATTRIBUTES, 2, timeout_ms, answers);
    replies = parse_terminal_replies(answers);
  }
  // A terminal that answered late would have its replies read as keys.
  if (!answered) ::tcflush(in_fd, TCIFLUSH);
  ::tcsetattr(in_fd, TCSANOW, &saved);

  WindowSize window;
  winsize ws{};
  // If the call fails, window stays all zero and the choice skips the sizes that need rows and
  // columns.
  if (::ioctl(out_fd, TIOCGWINSZ, &ws) == 0) window = {ws.ws_row, ws.ws_col, ws.ws_xpixel, ws.ws_ypixel};
  GraphicsCaps caps = choose_graphics_caps(replies, window);
  // Set after the choice, which builds its result with the default descriptor.
  caps.out_fd = out_fd;
  return caps;
}

}  // namespace platform
