/*
 * Encodes raster rows as a whole PNG held in a string. Both writers cut each row into runs of
 * equal bytes, feed them in order to a RunDeflater and finish it before put_png wraps the packed
 * data in the signature and chunks. They differ in how a pixel becomes bytes and in the colour
 * type.
 */
#include "penplot/picture/png_writer.h"

#include <cstring>
#include <vector>

#include "platform/pc/byte_runs.h"
#include "platform/pc/run_deflate.h"
#include "platform/pc/zlib_pack.h"

namespace penplot {
namespace {

// PNG stores its numbers high byte first, so 1275 goes out as 00 00 04 FB.
void put_u32(std::string* out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>((v >> shift) & 0xFF));
}

void chunk(std::string* out, const char* type, const std::string& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length, because a chunk's CRC covers its type and data but not its length. It
  // is an offset, not a pointer, since appending may move the string's storage.
  const std::size_t start = out->size();
  out->append(type, 4);
  out->append(data);
  put_u32(out, platform::crc32_of(out->data() + start, out->size() - start));
}

// The packed rows as a whole PNG of 8 bits a channel of the colour type.
void put_png(const std::vector<uint8_t>& data, int width, int height, char colour_type, std::string* png) {
  std::string header;
  put_u32(&header, static_cast<uint32_t>(width));
  put_u32(&header, static_cast<uint32_t>(height));
  header += '\x08';
  header += colour_type;
  // The count is given because a plain literal would end at its first zero byte and add nothing.
  header += std::string("\x00\x00\x00", 3);  // deflate, no filter, no interlace
  png->append("\x89PNG\r\n\x1a\n", 8);
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", std::string(data.begin(), data.end()));
  chunk(png, "IEND", std::string());
}

}  // namespace

void write_ink_png(const uint8_t* ink, int width, int height, int stride, std::string* png) {
  // Each row after its filter byte (0, none), packed from its runs of ink.
  std::vector<uint8_t> data;
  data.reserve(static_cast<std::size_t>(width) * height / 16 + 64);
  platform::RunDeflater deflater(&data, static_cast<uint32_t>(width) + 1);
  std::vector<platform::ByteRun> runs;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = ink + static_cast<std::ptrdiff_t>(y) * stride;
    // Only width bytes are compared, so padding up to the stride can't make equal rows differ. The
    // first row has none above it.
    const bool same = y > 0 && std::memcmp(row, row - stride, static_cast<std::size_t>(width)) == 0;
    if (!same) {
      // The filter byte is a run of its own. Ink 0 0 255 255 0 gives {0,1} {255,2} {0,2} {255,1},
      // six bytes in all, the width + 1 the deflater was told. A repeated row skips this and
      // passes the runs of the row above again.
      runs.assign(1, {0, 1});
      for (int x = 0; x < width;) {
        const int end = platform::run_end(row, x, width);
        // Ink counts up to black but PNG grey up to white, hence the inversion.
        runs.push_back({static_cast<uint8_t>(255 - row[x]), static_cast<uint32_t>(end - x)});
        x = end;
      }
    }
    deflater.row(runs, same);
  }
  deflater.finish();
  put_png(data, width, height, '\x00', png);  // grey
}

void write_colour_png(const uint8_t* pixels, int width, int height, int stride, std::string* png) {
  // Each row as RGB bytes after its filter byte, packed from its runs: the
  // paper's white is one long run of 0xFF, a colour's pixels literals.
  const int row_bytes = 3 * width;
  std::vector<uint8_t> data;
  data.reserve(static_cast<std::size_t>(row_bytes) * height / 16 + 64);
  platform::RunDeflater deflater(&data, static_cast<uint32_t>(row_bytes) + 1);
  std::vector<platform::ByteRun> runs;
  std::vector<uint8_t> rgb(static_cast<std::size_t>(row_bytes)), before(rgb.size());
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      uint32_t word;
      // Read as a native word, so the shifts find red, green and blue in either byte order:
      // 0x00FF8000 becomes FF 80 00.
      std::memcpy(&word, src + 4 * x, 4);
      rgb[3 * x] = static_cast<uint8_t>(word >> 16);
      rgb[3 * x + 1] = static_cast<uint8_t>(word >> 8);
      rgb[3 * x + 2] = static_cast<uint8_t>(word);
    }
    const bool same = y > 0 && rgb == before;
    if (!same) {
      runs.assign(1, {0, 1});
      for (int x = 0; x < row_bytes;) {
        // Runs are of bytes, not pixels: one pure red pixel is {255,1} {0,2}, while two white ones
        // are a single run of six.
        const int end = platform::run_end(rgb.data(), x, row_bytes);
        runs.push_back({rgb[static_cast<std::size_t>(x)], static_cast<uint32_t>(end - x)});
        x = end;
      }
    }
    deflater.row(runs, same);
    // Keeps this row for the next comparison without copying; the old row left in rgb is
    // overwritten in full.
    rgb.swap(before);
  }
  deflater.finish();
  put_png(data, width, height, '\x02', png);  // RGB
}

}  // namespace penplot
