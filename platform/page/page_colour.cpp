/*
 * Turns the page into a picture whose bytes index a colour table. Lit pixels are first mapped to
 * the distinct colours of their pens, since the number of colours decides how many grey levels
 * each can have. The grey scaler then makes the picture at that many levels, and a last pass
 * rewrites each nonzero level in place as an index into the table.
 */
#include "platform/page/page_colour.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr int PAGE_W = GraphicsPage::WIDTH;
constexpr int PAGE_H = GraphicsPage::HEIGHT;
constexpr int8_t UNLIT = -1;

// The page pixels [begin, end) a screen pixel t of `target` covers, at least
// partly, along an axis of `source` pixels.
int first_under(int t, int source, int target) { return static_cast<int>(int64_t(t) * source / target); }
// Rounds up, so a page pixel only partly covered still counts: scaling 200 rows to 300, screen row
// 1 spans page rows 0 and 1.
int end_under(int t, int source, int target) {
  return std::min(source, static_cast<int>((int64_t(t + 1) * source + target - 1) / target));
}

}  // namespace

GreyPicture colour_picture_of_page(const GraphicsPage& page, int width, int height, int registers) {
  // The distinct colours of the pens lit pixels are in, in the order of the
  // pens, and each lit pixel's colour among them.
  std::array<int, GraphicsPage::PEN_COUNT> colour_of_pen;
  colour_of_pen.fill(-1);
  std::vector<PageRgb> used;
  std::vector<int8_t> colour_at(size_t(PAGE_W) * PAGE_H, UNLIT);
  std::array<bool, GraphicsPage::PEN_COUNT> lit_pen{};
  for (int y = 0; y < PAGE_H; ++y)
    for (int x = 0; x < PAGE_W; ++x)
      if (page.get(x, y)) lit_pen[size_t(page.pen_at(x, y))] = true;
  for (int pen = 0; pen < GraphicsPage::PEN_COUNT; ++pen) {
    if (!lit_pen[size_t(pen)]) continue;
    const PageRgb c = page.palette[pen];
    // Pens with equal palette entries share one colour, so they use up no extra levels.
    auto same = std::find(used.begin(), used.end(), c);
    colour_of_pen[size_t(pen)] = static_cast<int>(same - used.begin());
    if (same == used.end()) used.push_back(c);
  }
  for (int y = 0; y < PAGE_H; ++y)
    for (int x = 0; x < PAGE_W; ++x)
      if (page.get(x, y))
        colour_at[size_t(y) * PAGE_W + x] = static_cast<int8_t>(colour_of_pen[size_t(page.pen_at(x, y))]);

  // At least 1, so a page with nothing lit does not divide by zero below.
  const int colours = std::max<int>(1, static_cast<int>(used.size()));
  const int levels = std::clamp((registers - 1) / colours, 1, 255);
  GreyPicture out = grey_picture_of_page(page, width, height, levels);
  out.colours.assign(1, PageRgb{});
  for (const PageRgb& c : used)
    for (int l = 1; l <= levels; ++l)
      out.colours.push_back({static_cast<uint8_t>((c.r * l + levels / 2) / levels),
                             static_cast<uint8_t>((c.g * l + levels / 2) / levels),
                             static_cast<uint8_t>((c.b * l + levels / 2) / levels)});
  if (out.width <= 0 || out.height <= 0) return out;

  std::array<int, GraphicsPage::PEN_COUNT> count{};
  for (int ty = 0; ty < out.height; ++ty) {
    const int y0 = first_under(ty, PAGE_H, out.height), y1 = end_under(ty, PAGE_H, out.height);
    for (int tx = 0; tx < out.width; ++tx) {
      uint8_t& level = out.at(tx, ty);
      if (level == 0) continue;
      const int x0 = first_under(tx, PAGE_W, out.width), x1 = end_under(tx, PAGE_W, out.width);
      count.fill(0);
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          if (int8_t c = colour_at[size_t(y) * PAGE_W + x]; c != UNLIT) ++count[size_t(c)];
      // Starting from colour 0, >= lets a later colour win a tie.
      int most = 0;
      for (int c = 1; c < colours; ++c)
        if (count[size_t(c)] >= count[size_t(most)]) most = c;
      // Index 0 is black, then each colour has a block of levels entries: with 85 levels, colour 2
      // at level 85 becomes 1 + 170 + 84 = 255.
      level = static_cast<uint8_t>(1 + most * levels + (level - 1));
    }
  }
  return out;
}

}  // namespace platform
