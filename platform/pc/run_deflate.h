// Pictures packed as a zlib stream straight from their runs: the encoder of
// penplot's PNGs and of View's kitty pictures. A row like the one before it
// is one string of copies from a row back, a run of one byte a literal and
// copies from one byte back, in deflate's fixed codes. That is all a general
// compressor finds in a chart's picture, at a cost a run where it pays one a
// byte (libdeflate at its fastest took 2.5 times as long for a PNG, 4 to 15
// times for View's pages).
#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// bytes (at least 1) equal to value.
struct ByteRun {
  uint8_t value;
  uint32_t bytes;
};

class RunDeflater {
 public:
  // Starts the stream on out; every row has row_bytes bytes.
  RunDeflater(std::vector<uint8_t>* out, uint32_t row_bytes);

  // The next row as its runs, which add up to row_bytes. same: the row is
  // the one before it (runs then still tell it).
  void row(const std::vector<ByteRun>& runs, bool same);

  // Ends the stream with its check.
  void finish();

 private:
  std::vector<uint8_t>& out_;
  uint64_t acc_ = 0;
  int count_ = 0;
  uint32_t row_bytes_;
  uint64_t adler_a_ = 1, adler_b_ = 0;

  void put(uint32_t bits, int n);
  void symbol(int s);
  void copies(int length, int distance);
  void align();
};

}  // namespace platform
