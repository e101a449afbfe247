/*
 * Encodes a plane of ink coverage, a byte a pixel, as an 8-bit grey PNG appended to a string.
 * libpng hands its output to append, and its errors jump back into write_ink_png, which frees the
 * structures and returns false.
 */
#include "penplot/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <vector>

namespace penplot {
namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp) {}

}  // namespace

bool write_ink_png(const uint8_t* ink, int width, int height, int stride, std::string* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<std::size_t>(width));
  // Errors in the calls below land here a second time. The row buffer is built before this point,
  // so that a jump skips no destructor.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, out, append, no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Line art is mostly runs of paper: run-length deflate of unfiltered rows
  // is many times faster than the default search and nearly as small.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Rows lie stride bytes apart, which may be more than width; the wider type keeps the offset
    // from overflowing an int.
    const uint8_t* src = ink + static_cast<std::ptrdiff_t>(y) * stride;
    // No ink, 0, becomes white 255, and full ink black 0.
    for (int x = 0; x < width; ++x) row[x] = static_cast<png_byte>(255 - src[x]);
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace penplot
