#include "platform/page/page_sixel.h"

#include "platform/pc/byte_runs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Writes n at p, returns the end.
char* put_number(char* p, int n) {
  char digits[12];
  int len = 0;
  do {
    digits[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) *p++ = digits[--len];
  return p;
}

void append_number(std::string& out, int n) {
  char buf[12];
  out.append(buf, put_number(buf, n));
}

// The longest run put_run writes: '!', ten digits, the sixel.
constexpr size_t MAX_RUN_CHARS = 12;

// n columns of sixel c at p, a repeat from four on; returns the end.
char* put_run(char* p, char c, int n) {
  if (n >= 4) {
    *p++ = '!';
    p = put_number(p, n);
    *p++ = c;
    return p;
  }
  for (int k = 0; k < n; ++k) *p++ = c;
  return p;
}

// One colour's sixels across a band, run-length coded as they come, left to
// right; the columns it skips are empty sixels, and empty ones after its
// last are left out. The code grows in a buffer of its own, room made once
// a call: a band of a large picture adds some thousand runs.
class ColourRow {
 public:
  bool used() const { return count_ > 0; }

  // n columns of one sixel from column x on.
  void add(int x, uint8_t sixel, int n) {
    if (x == next_ && sixel == sixel_ && count_ > 0) {
      count_ += n;
      next_ += n;
      return;
    }
    if (code_.size() - length_ < 2 * MAX_RUN_CHARS) code_.resize(std::max<size_t>(2 * code_.size(), 1024));
    char* p = code_.data() + length_;
    p = flush(p);
    if (x > next_) p = put_run(p, '?', x - next_);
    length_ = static_cast<size_t>(p - code_.data());
    sixel_ = sixel;
    count_ = n;
    next_ = x + n;
  }

  // Appends "#colour" and the row to out, and starts the row afresh.
  void take(int colour, std::string& out) {
    char last[MAX_RUN_CHARS];
    char* end = flush(last);
    out.push_back('#');
    append_number(out, colour);
    out.append(code_.data(), length_);
    out.append(last, end);
    length_ = 0;
    next_ = 0;
    count_ = 0;
  }

 private:
  char* flush(char* p) const { return count_ > 0 ? put_run(p, static_cast<char>('?' + sixel_), count_) : p; }
  std::string code_;
  size_t length_ = 0;  // of code_ written
  int next_ = 0;       // the column after the last one added
  uint8_t sixel_ = 0;
  int count_ = 0;      // columns of sixel_ not yet coded, ending at next_
};

}  // namespace

void encode_sixel(const GreyPicture& picture, std::string& out) {
  const int w = picture.width;
  const int h = picture.height;
  const int top = std::clamp(picture.top, 1, SIXEL_GREYS - 1);
  // P2 = 1: pixels a colour row leaves out keep what they had, and every
  // grey, black included, is painted explicitly below.
  out += "\x1bP0;1;0q\"1;1;";
  append_number(out, w);
  out.push_back(';');
  append_number(out, h);
  for (int level = 0; level <= top; ++level) {
    int percent = (level * 100 + top / 2) / top;
    out.push_back('#');
    append_number(out, level);
    out += ";2;";
    for (int k = 0; k < 3; ++k) {
      if (k > 0) out.push_back(';');
      append_number(out, percent);
    }
  }

  std::array<ColourRow, SIXEL_GREYS> colours;
  std::array<uint8_t, SIXEL_GREYS> sixel_of{};
  out.reserve(out.size() + size_t(w) * h / 8);  // about what a chart takes
  for (int band = 0; band * 6 < h; ++band) {
    const int rows = std::min(6, h - band * 6);
    const uint8_t* row[6];
    // Only the rows unlike the one above them can end a run: a scaled page
    // repeats most rows.
    int distinct[6];
    int distinct_rows = 0;
    for (int r = 0; r < rows; ++r) {
      row[r] = picture.row(band * 6 + r);
      if (r == 0 || std::memcmp(row[r], row[r - 1], size_t(w)) != 0) distinct[distinct_rows++] = r;
    }
    int x = 0;
    while (x < w) {
      // Columns equal to this one down the band are one run for every
      // colour in it.
      int end = w;
      for (int d = 0; d < distinct_rows; ++d) end = run_end(row[distinct[d]], x, end);
      // Each level in the column with its sixel bits.
      uint32_t levels = 0;
      for (int r = 0; r < rows; ++r) {
        const int v = std::min<int>(row[r][x], top);
        sixel_of[v] |= static_cast<uint8_t>(1 << r);
        levels |= 1u << v;
      }
      for (; levels != 0; levels &= levels - 1) {
        const int v = std::countr_zero(levels);
        colours[v].add(x, sixel_of[v], end - x);
        sixel_of[v] = 0;
      }
      x = end;
    }
    if (band > 0) out.push_back('-');
    // Darkest first, each after a return to the band's start ($).
    bool first = true;
    for (int level = 0; level <= top; ++level) {
      if (!colours[level].used()) continue;
      if (!first) out.push_back('$');
      colours[level].take(level, out);
      first = false;
    }
  }
  out += "\x1b\\";
}

}  // namespace platform
