/*
 * Packs a grey picture as zlib-compressed RGB by handing the deflater runs of equal bytes, one row
 * at a time, then finishing the stream.
 */
#include "platform/page/page_deflate.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/pc/byte_runs.h"
#include "platform/pc/run_deflate.h"

namespace platform {

std::vector<uint8_t> deflate_picture_rgb(const GreyPicture& picture) {
  std::vector<uint8_t> out;
  out.reserve(size_t(std::max(picture.width, 0)) * std::max(picture.height, 0) / 8 + 64);
  const int top = std::max(picture.top, 1);
  std::array<uint8_t, 256> grey{};
  // Rounded to nearest: with top 3, level 1 becomes (255 + 1) / 3 = 85.
  for (int v = 0; v < 256; ++v) grey[v] = static_cast<uint8_t>((std::min(v, top) * 255 + top / 2) / top);

  RunDeflater deflater(&out, static_cast<uint32_t>(std::max(picture.width, 0)) * 3);
  std::vector<ByteRun> runs;
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* row = picture.row(y);
    const bool same = y > 0 && std::memcmp(row, picture.row(y - 1), size_t(picture.width)) == 0;
    // A repeated row keeps the runs of the row above, which still describe it.
    if (!same) {
      runs.clear();
      for (int x = 0; x < picture.width;) {
        const int end = run_end(row, x, picture.width);
        // A grey pixel is three equal bytes, so n pixels make one run of 3n.
        runs.push_back({grey[row[x]], static_cast<uint32_t>(end - x) * 3});
        x = end;
      }
    }
    deflater.row(runs, same);
  }
  deflater.finish();
  return out;
}

}  // namespace platform
