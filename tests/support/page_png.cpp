/*
 * Writes the screen page through libpng as 8-bit grey, one row at a time, and can drop the result
 * among the temporary files for a failed test. Each way out of the writer closes the file and
 * frees the libpng structures.
 */
#include "tests/support/page_png.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace corvid_test {

bool write_page_png(const platform::GraphicsPage& page, const std::string& path,
                    bool tall_pixels) {
  const int width = platform::GraphicsPage::WIDTH;
  const int height = tall_pixels ? 480 : platform::GraphicsPage::HEIGHT;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  std::vector<png_byte> row(width);
  // libpng reports an error by jumping back here, so the calls below need no checks. The row
  // buffer is made before this point, so the jump does not skip its destructor.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Integer division repeats page rows: at 480 rows from 200, picture rows 0 to 2 show page row
    // 0, rows 3 and 4 show row 1.
    int source = y * platform::GraphicsPage::HEIGHT / height;
    for (int x = 0; x < width; ++x) row[x] = page.get(x, source) ? 255 : 0;
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail to reach the disk only at the close, so its result decides success.
  return std::fclose(f) == 0;
}

std::string save_page_for_failure(const platform::GraphicsPage& page, const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/" + name + ".png";
  return write_page_png(page, path) ? path : std::string();
}

}  // namespace corvid_test
