/*
 * Loads a PNG as one grey byte a pixel and looks for ink in one picture that the other lacks
 * nearby. The comparison goes one way only; ink extra in the second picture shows when the
 * arguments are swapped.
 */
#include "tests/support/ink_picture.h"

#include <png.h>

#include <stdexcept>

namespace corvid_test {

InkPicture read_ink_picture(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  InkPicture g;
  if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("cannot read " + path);
  image.format = PNG_FORMAT_GRAY;
  g.width = static_cast<int>(image.width);
  g.height = static_cast<int>(image.height);
  // The size follows from the format, so the format must be set first.
  g.px.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, g.px.data(), 0, nullptr)) throw std::runtime_error("bad PNG " + path);
  return g;
}

InkMismatch ink_without_ink_near(const InkPicture& a, const InkPicture& b, int reach) {
  InkMismatch m;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (!a.ink(x, y)) continue;
      m.inked++;
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy)
        for (int dx = -reach; dx <= reach && !found; ++dx) found = b.touched(x + dx, y + dy);
      // The count goes up only for a pixel without a match, and its old value is 0 just once, so x
      // and y keep the first.
      if (!found && m.lonely++ == 0) {
        m.x = x;
        m.y = y;
      }
    }
  return m;
}

}  // namespace corvid_test
