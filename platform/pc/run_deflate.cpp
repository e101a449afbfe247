#include "platform/pc/run_deflate.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr int MAX_COPY = 258;
constexpr uint32_t MAX_DISTANCE = 32768;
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

// Bits of a copy of up to 258 bytes: a 7- or 8-bit length code with up to
// 5 extra bits, and the distance code (5 bits) with its extra bits.
constexpr int COPY_FROM_BEHIND_BITS = 13;       // distance 1, length 258
constexpr int COPY_FROM_ROW_BITS = 5 + 8 + 13;  // distances up to 32 K

uint64_t pieces(uint64_t length) { return (length + MAX_COPY - 1) / MAX_COPY; }

}  // namespace

RunDeflater::RunDeflater(std::vector<uint8_t>* out, uint32_t row_bytes) : out_(*out), row_bytes_(row_bytes) {
  out_.push_back(0x78);  // deflate, 32 KiB window
  out_.push_back(0x01);
  put(1, 1);  // the last block
  put(1, 2);  // fixed Huffman codes
}

void RunDeflater::put(uint32_t bits, int n) {
  acc_ |= uint64_t(bits) << count_;
  count_ += n;
  if (count_ >= 32) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(acc_ >> (8 * i)));
    acc_ >>= 32;
    count_ -= 32;
  }
}

void RunDeflater::symbol(int s) { put(FIXED.symbol[s].bits, FIXED.symbol[s].count); }

// length (at least 3) bytes copied from distance back, in pieces of at most
// 258 that never leave a piece shorter than 3.
void RunDeflater::copies(int length, int distance) {
  const Code d = distance_code(distance);
  while (length > 0) {
    int take = std::min(length, MAX_COPY);
    if (length - take > 0 && length - take < 3) take = length - 3;
    put(FIXED.length[take].bits, FIXED.length[take].count);
    put(d.bits, d.count);
    length -= take;
  }
}

void RunDeflater::align() {
  put(0, (8 - count_ % 8) % 8);
  for (; count_ > 0; count_ -= 8, acc_ >>= 8) out_.push_back(static_cast<uint8_t>(acc_));
}

void RunDeflater::row(const std::vector<ByteRun>& runs, bool same) {
  // Adler-32 a run at a time: a row of n bytes that add up to sum, and to
  // weighted with byte i counted n - i times, advances a by sum and b by
  // n a + weighted.
  const uint64_t n = row_bytes_;
  uint64_t sum = 0, weighted = 0, at = 0, cost = 0;
  for (const ByteRun& r : runs) {
    const uint64_t v = r.value, bytes = r.bytes;
    sum += bytes * v;
    weighted += v * (bytes * (n - at) - bytes * (bytes - 1) / 2);
    cost += 9 + (bytes > 1 ? pieces(bytes - 1) * COPY_FROM_BEHIND_BITS : 0);
    at += bytes;
  }
  adler_b_ = (adler_b_ + n % ADLER_BASE * adler_a_ + weighted % ADLER_BASE) % ADLER_BASE;
  adler_a_ = (adler_a_ + sum) % ADLER_BASE;

  // A row of few runs is shorter coded as its runs again.
  if (same && row_bytes_ <= MAX_DISTANCE && pieces(n) * COPY_FROM_ROW_BITS < cost) {
    copies(static_cast<int>(n), static_cast<int>(n));
    return;
  }
  for (const ByteRun& r : runs) {
    symbol(r.value);
    const uint32_t rest = r.bytes - 1;
    if (rest >= 3) {
      copies(static_cast<int>(rest), 1);
    } else {
      for (uint32_t k = 0; k < rest; ++k) symbol(r.value);
    }
  }
}

void RunDeflater::finish() {
  symbol(256);  // end of block
  align();
  const uint32_t check = static_cast<uint32_t>(adler_b_ << 16 | adler_a_);
  for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(static_cast<uint8_t>(check >> shift));
}

}  // namespace platform
