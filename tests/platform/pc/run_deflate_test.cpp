#include "platform/pc/run_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace {

using platform::ByteRun;
using platform::RunDeflater;

// Rows of random runs, every third a copy of the one before, packed and
// inflated again by zlib, which checks the stream, the window and the sum.
void expect_rows_inflate(uint32_t row_bytes, int rows, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> packed, want;
  RunDeflater deflater(&packed, row_bytes);
  std::vector<ByteRun> runs;
  for (int y = 0; y < rows; ++y) {
    const bool same = y % 3 == 2;
    if (!same) {
      runs.clear();
      for (uint32_t left = row_bytes; left > 0;) {
        // Runs of 1 to 4 bytes (no copy, or a copy of the shortest kinds)
        // and long ones past a copy's 258.
        uint32_t n = 1 + (rng() % 2 ? rng() % 4 : rng() % 700);
        if (n > left) n = left;
        runs.push_back({static_cast<uint8_t>(rng()), n});
        left -= n;
      }
    }
    for (const ByteRun& r : runs) want.insert(want.end(), r.bytes, r.value);
    deflater.row(runs, same);
  }
  deflater.finish();
  std::vector<uint8_t> got(want.size() + 16);
  uLongf size = got.size();
  ASSERT_EQ(uncompress(got.data(), &size, packed.data(), packed.size()), Z_OK) << row_bytes;
  got.resize(size);
  EXPECT_TRUE(got == want) << row_bytes << " bytes a row";
}

TEST(RunDeflater, RowsOfRunsInflateToTheirBytes) {
  // Rows a copy reaches (up to the 32 KiB window) and one just past it.
  for (uint32_t row_bytes : {1u, 2u, 3u, 7u, 259u, 1000u, 32768u, 32769u}) expect_rows_inflate(row_bytes, 7, row_bytes);
  // No rows at all is an empty stream, still whole.
  std::vector<uint8_t> packed;
  RunDeflater empty(&packed, 10);
  empty.finish();
  std::vector<uint8_t> got(4);
  uLongf size = got.size();
  EXPECT_EQ(uncompress(got.data(), &size, packed.data(), packed.size()), Z_OK);
  EXPECT_EQ(size, 0u);
}

}  // namespace
