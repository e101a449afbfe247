// Fitting the 640 x 200 page into a terminal and scaling it to the size
// found. The page's pixels are tall (the monitor showed 640 x 200 on a 4:3
// screen), so the picture keeps a 4:3 shape: 640 x 480 square pixels at
// scale 1.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pc/graphics_page.h"

namespace platform {

// A one-bit picture of any size, rows of bytes, the leftmost pixel of a
// byte in its most significant bit (as on the page).
struct Bitmap {
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes a row
  std::vector<uint8_t> bits;

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), stride((w + 7) / 8), bits(size_t(stride) * h) {}

  const uint8_t* row(int y) const { return bits.data() + size_t(y) * stride; }
  uint8_t* row(int y) { return bits.data() + size_t(y) * stride; }
  bool get(int x, int y) const { return (row(y)[x >> 3] & (0x80 >> (x & 7))) != 0; }
  void set(int x, int y) { row(y)[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7)); }
};

Bitmap bitmap_of_page(const GraphicsPage& page);

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The page in square pixels within an area of width x height pixels: the
// largest 4:3 picture that fits, or the largest whole multiple of 640 x 480
// when that is at least 90% as wide (every page column then becomes the
// same number of screen columns).
PictureSize fit_pixels(int width, int height);

// The page in dots within an area of width x height dots, a dot being
// dot_aspect times as tall as it is wide: the largest picture that keeps
// the 4:3 shape on the screen.
PictureSize fit_dots(int width, int height, double dot_aspect);

// src scaled to width x height in two colours, as braille's dots need it
// (pixels are scaled into greys, page_grey.h). Each target pixel stands for
// a run of source pixels along each axis; enlarging repeats a source pixel,
// reducing lights a target pixel when any source pixel under it is lit, so
// that a line one pixel wide never vanishes.
Bitmap scale_bitmap(const Bitmap& src, int width, int height);

}  // namespace platform
