#include "platform/page/page_deflate.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/pc/byte_runs.h"
#include "platform/pc/run_deflate.h"

namespace platform {

namespace {

// A picture in colours, each row's RGB bytes made and packed by their runs:
// the black between the lines is long runs, a colour's pixels literals.
std::vector<uint8_t> deflate_colour_rgb(const GreyPicture& picture) {
  std::vector<uint8_t> out;
  const int width = std::max(picture.width, 0);
  out.reserve(size_t(width) * std::max(picture.height, 0) / 8 + 64);
  RunDeflater deflater(&out, static_cast<uint32_t>(width) * 3);
  std::vector<ByteRun> runs;
  std::vector<uint8_t> rgb(size_t(width) * 3);
  const size_t known = picture.colours.size();
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* row = picture.row(y);
    const bool same = y > 0 && std::memcmp(row, picture.row(y - 1), size_t(width)) == 0;
    if (!same) {
      for (int x = 0; x < width; ++x) {
        const PageRgb c = row[x] < known ? picture.colours[row[x]] : PageRgb{};
        rgb[size_t(x) * 3] = c.r;
        rgb[size_t(x) * 3 + 1] = c.g;
        rgb[size_t(x) * 3 + 2] = c.b;
      }
      runs.clear();
      for (int x = 0; x < width * 3;) {
        const int end = run_end(rgb.data(), x, width * 3);
        runs.push_back({rgb[size_t(x)], static_cast<uint32_t>(end - x)});
        x = end;
      }
    }
    deflater.row(runs, same);
  }
  deflater.finish();
  return out;
}

}  // namespace

std::vector<uint8_t> deflate_picture_rgb(const GreyPicture& picture) {
  if (!picture.colours.empty()) return deflate_colour_rgb(picture);
  std::vector<uint8_t> out;
  out.reserve(size_t(std::max(picture.width, 0)) * std::max(picture.height, 0) / 8 + 64);
  const int top = std::max(picture.top, 1);
  std::array<uint8_t, 256> grey{};
  for (int v = 0; v < 256; ++v) grey[v] = static_cast<uint8_t>((std::min(v, top) * 255 + top / 2) / top);

  RunDeflater deflater(&out, static_cast<uint32_t>(std::max(picture.width, 0)) * 3);
  std::vector<ByteRun> runs;
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* row = picture.row(y);
    const bool same = y > 0 && std::memcmp(row, picture.row(y - 1), size_t(picture.width)) == 0;
    if (!same) {
      runs.clear();
      for (int x = 0; x < picture.width;) {
        const int end = run_end(row, x, picture.width);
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
