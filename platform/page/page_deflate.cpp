#include "platform/page/page_deflate.h"

#include "platform/page/byte_runs.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

constexpr int MAX_COPY = 258;
constexpr int MAX_DISTANCE = 32768;
constexpr uint32_t ADLER_BASE = 65521;

// Length codes 257-285 and distance codes 0-29 of the deflate format.
constexpr std::array<int, 29> LENGTH_BASE = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LENGTH_EXTRA = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DISTANCE_BASE = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                               33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DISTANCE_EXTRA = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

constexpr uint32_t reverse_bits(uint32_t code, int n) {
  uint32_t r = 0;
  for (int i = 0; i < n; ++i) r |= ((code >> i) & 1) << (n - 1 - i);
  return r;
}

struct Code {
  uint32_t bits;  // as they go out, least significant first
  int count;
};

// The fixed Huffman codes of the literal/length symbols, and each copy
// length (3 to 258) as its length symbol with the extra bits appended.
struct FixedCodes {
  std::array<Code, 288> symbol{};
  std::array<Code, MAX_COPY + 1> length{};
  constexpr FixedCodes() {
    for (int s = 0; s < 288; ++s) {
      if (s < 144) symbol[s] = {reverse_bits(0x30 + s, 8), 8};
      else if (s < 256) symbol[s] = {reverse_bits(0x190 + s - 144, 9), 9};
      else if (s < 280) symbol[s] = {reverse_bits(s - 256, 7), 7};
      else symbol[s] = {reverse_bits(0xC0 + s - 280, 8), 8};
    }
    for (int len = 3; len <= MAX_COPY; ++len) {
      int l = 0;
      while (l + 1 < 29 && LENGTH_BASE[l + 1] <= len) ++l;
      Code c = symbol[257 + l];
      c.bits |= static_cast<uint32_t>(len - LENGTH_BASE[l]) << c.count;
      c.count += LENGTH_EXTRA[l];
      length[len] = c;
    }
  }
};
constexpr FixedCodes FIXED;

// A distance as its 5-bit code with the extra bits appended.
Code distance_code(int distance) {
  int d = 0;
  while (d + 1 < 30 && DISTANCE_BASE[d + 1] <= distance) ++d;
  return {reverse_bits(static_cast<uint32_t>(d), 5) | static_cast<uint32_t>(distance - DISTANCE_BASE[d]) << 5,
          5 + DISTANCE_EXTRA[d]};
}

// Bits go out least significant first; Huffman codes are stored reversed.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void put(uint32_t bits, int n) {
    acc_ |= uint64_t(bits) << count_;
    count_ += n;
    if (count_ >= 32) {
      for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(acc_ >> (8 * i)));
      acc_ >>= 32;
      count_ -= 32;
    }
  }
  void align() {
    put(0, (8 - count_ % 8) % 8);
    for (; count_ > 0; count_ -= 8, acc_ >>= 8) out_.push_back(static_cast<uint8_t>(acc_));
  }

  void symbol(int s) { put(FIXED.symbol[s].bits, FIXED.symbol[s].count); }

  // length (at least 3) bytes copied from distance back, in pieces of at
  // most 258 that never leave a piece shorter than 3.
  void copies(int length, int distance) {
    const Code d = distance_code(distance);
    while (length > 0) {
      int take = std::min(length, MAX_COPY);
      if (length - take > 0 && length - take < 3) take = length - 3;
      put(FIXED.length[take].bits, FIXED.length[take].count);
      put(d.bits, d.count);
      length -= take;
    }
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t acc_ = 0;
  int count_ = 0;
};

// Adler-32 a row at a time: a row of n bytes that add up to sum, and to
// weighted with byte i counted n - i times, advances a by sum and b by
// n a + weighted.
struct Adler {
  uint64_t a = 1, b = 0;
  void row(uint64_t n, uint64_t sum, uint64_t weighted) {
    b = (b + n % ADLER_BASE * a + weighted) % ADLER_BASE;
    a = (a + sum) % ADLER_BASE;
  }
  uint32_t value() const { return static_cast<uint32_t>(b << 16 | a); }
};

struct Run {
  int pixels;
  uint8_t grey;
};

// Bits of a copy of up to 258 bytes: a 7- or 8-bit length code with up to
// 5 extra bits, and the distance code (5 bits) with its extra bits.
constexpr int COPY_FROM_BEHIND_BITS = 13;   // distance 1, length 258
constexpr int COPY_FROM_ROW_BITS = 5 + 8 + 13;  // distances up to 32 K

int pieces(int length) { return (length + MAX_COPY - 1) / MAX_COPY; }

// A row as runs of RGB greys, with its sums for the Adler-32 check and
// about how many bits the runs take coded as runs.
struct RowRuns {
  std::vector<Run> runs;
  uint64_t sum = 0, weighted = 0;
  int cost = 0;
};

void runs_of_row(const uint8_t* row, int width, const std::array<uint8_t, 256>& grey, RowRuns& r) {
  r.runs.clear();
  r.sum = r.weighted = 0;
  r.cost = 0;
  const uint64_t n = uint64_t(width) * 3;
  int x = 0;
  while (x < width) {
    const int end = run_end(row, x, width);
    const uint64_t v = grey[row[x]], bytes = uint64_t(end - x) * 3, at = uint64_t(x) * 3;
    r.runs.push_back({end - x, static_cast<uint8_t>(v)});
    r.sum += bytes * v;
    r.weighted += v * (bytes * (n - at) - bytes * (bytes - 1) / 2);
    r.cost += 9 + pieces(static_cast<int>(bytes) - 1) * COPY_FROM_BEHIND_BITS;
    x = end;
  }
}

}  // namespace

std::vector<uint8_t> deflate_picture_rgb(const GreyPicture& picture) {
  std::vector<uint8_t> out;
  out.reserve(size_t(picture.width) * picture.height / 8 + 64);
  out.push_back(0x78);  // deflate, 32 KiB window
  out.push_back(0x01);
  BitWriter bits(out);
  bits.put(1, 1);  // the last block
  bits.put(1, 2);  // fixed Huffman codes

  const int top = std::max(picture.top, 1);
  std::array<uint8_t, 256> grey{};
  for (int v = 0; v < 256; ++v) grey[v] = static_cast<uint8_t>((std::min(v, top) * 255 + top / 2) / top);

  const int row_bytes = picture.width * 3;
  const bool rows_reachable = row_bytes <= MAX_DISTANCE;
  Adler adler;
  const int row_copy_cost = pieces(row_bytes) * COPY_FROM_ROW_BITS;
  RowRuns row;
  for (int y = 0; y < picture.height; ++y) {
    bool same = y > 0 && std::memcmp(picture.row(y), picture.row(y - 1), size_t(picture.width)) == 0;
    if (!same) runs_of_row(picture.row(y), picture.width, grey, row);
    adler.row(uint64_t(row_bytes), row.sum, row.weighted);
    // A row of few runs is shorter coded as its runs again.
    if (same && rows_reachable && row_copy_cost < row.cost) {
      bits.copies(row_bytes, row_bytes);
      continue;
    }
    for (const Run& r : row.runs) {
      bits.symbol(r.grey);
      int rest = r.pixels * 3 - 1;  // at least 2
      if (rest >= 3) {
        bits.copies(rest, 1);
      } else {
        for (int k = 0; k < rest; ++k) bits.symbol(r.grey);
      }
    }
  }
  bits.symbol(256);  // end of block
  bits.align();
  uint32_t check = adler.value();
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(check >> shift));
  return out;
}

}  // namespace platform
