#include "platform/page/page_sixel.h"

#include "platform/page/byte_runs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {


void append_number(std::string& out, int n) {
  if (n < 10) {  // most repeat counts and colours
    out.push_back(static_cast<char>('0' + n));
    return;
  }
  char buf[12];
  int len = 0;
  do {
    buf[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out.push_back(buf[--len]);
}

void append_run(std::string& out, char c, int n) {
  if (n >= 4) {
    out.push_back('!');
    append_number(out, n);
    out.push_back(c);
  } else {
    out.append(static_cast<size_t>(n), c);
  }
}

// One colour's sixels across a band, run-length coded as they come, left to
// right; the columns it skips are empty sixels, and empty ones after its
// last are left out.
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
    flush();
    if (x > next_) append_run(code_, '?', x - next_);
    sixel_ = sixel;
    count_ = n;
    next_ = x + n;
  }

  // Appends "#colour" and the row to out, and starts the row afresh.
  void take(int colour, std::string& out) {
    flush();
    out.push_back('#');
    append_number(out, colour);
    out += code_;
    code_.clear();
    next_ = 0;
    count_ = 0;
  }

 private:
  void flush() {
    if (count_ > 0) append_run(code_, static_cast<char>('?' + sixel_), count_);
  }
  std::string code_;
  int next_ = 0;  // the column after the last one added
  uint8_t sixel_ = 0;
  int count_ = 0;  // columns of sixel_ not yet coded, ending at next_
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
      uint8_t level[6];
      uint8_t bits[6];
      int n = 0;
      for (int r = 0; r < rows; ++r) {
        const uint8_t v = std::min(row[r][x], static_cast<uint8_t>(top));
        int k = 0;
        while (k < n && level[k] != v) ++k;
        if (k == n) {
          level[n] = v;
          bits[n++] = 0;
        }
        bits[k] |= static_cast<uint8_t>(1 << r);
      }
      for (int k = 0; k < n; ++k) colours[level[k]].add(x, bits[k], end - x);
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
