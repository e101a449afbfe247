// A PNG of penplot's read back as ink: 0 for paper up to 255 for full ink,
// row by row from the top left; empty when it does not decode.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace penplot::testing {

struct Ink {
  int width = 0, height = 0;
  std::vector<int> at;

  int operator()(int x, int y) const { return at[static_cast<std::size_t>(y) * width + x]; }
};

inline cairo_status_t read_png_bytes(void* closure, unsigned char* data, unsigned int length) {
  auto* rest = static_cast<std::string_view*>(closure);
  if (rest->size() < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, rest->data(), length);
  rest->remove_prefix(length);
  return CAIRO_STATUS_SUCCESS;
}

inline Ink ink_of(const std::string& png) {
  std::string_view rest = png;
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(read_png_bytes, &rest);
  Ink ink;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    ink.width = cairo_image_surface_get_width(s);
    ink.height = cairo_image_surface_get_height(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < ink.height; ++y)
      for (int x = 0; x < ink.width; ++x) {
        uint32_t v;
        std::memcpy(&v, data + y * stride + 4 * x, 4);
        ink.at.push_back(255 - static_cast<int>(v & 0xFF));
      }
  }
  cairo_surface_destroy(s);
  return ink;
}

}  // namespace penplot::testing
