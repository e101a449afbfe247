#include "platform/page/page_present.h"

#include <algorithm>
#include <array>

#include "platform/pc/cp437.h"
#include "platform/page/page_ascii.h"
#include "platform/page/page_braille.h"
#include "platform/page/page_colour.h"
#include "platform/page/page_kitty.h"
#include "platform/page/page_sixel.h"
#include "platform/page/terminal_colour.h"

namespace platform {

namespace {

// Bright white on black, set explicitly: some terminals default to a white
// background, and the page is white on black.
constexpr const char* PAGE_COLOURS = "\x1b[0;97;40m";
constexpr const char* NORMAL_COLOURS = "\x1b[0m";
constexpr char32_t BRAILLE_BLANK = 0x2800;

void append_cursor(std::string& out, int row, int col) {
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

int cells_for(int length, int cell) { return (length + cell - 1) / cell; }

bool blank_cell(char32_t cell) { return cell == U' ' || cell == BRAILLE_BLANK; }

// One row of cells, each that shows something in its pen's colour: the
// foreground changes only where a cell's colour differs from the one before
// (sgr_now, kept from row to row). Without UTF-8 the cells are ASCII.
using PenColours = std::array<std::string, GraphicsPage::PEN_COUNT>;

void append_coloured_row(std::string& out, const BrailleGrid& grid, int r, const PenColours& pen_sgr, bool utf8,
                         std::string& sgr_now) {
  for (int c = 0; c < grid.cols; ++c) {
    const char32_t cell = grid.at(c, r);
    if (!blank_cell(cell)) {
      const std::string& sgr = pen_sgr[grid.pens[size_t(r) * grid.cols + c] & 0x0F];
      if (sgr != sgr_now) {
        out += "\x1b[" + sgr + "m";
        sgr_now = sgr;
      }
    }
    if (utf8)
      append_utf8(out, cell);
    else
      out += ascii_of_cell(cell);
  }
}

}  // namespace

PageLayout layout_page(const GraphicsCaps& caps, int rows, int cols) {
  PageLayout l;
  rows = std::max(rows, 1);
  cols = std::max(cols, 1);
  const int usable_rows = rows > 1 ? rows - 1 : rows;
  l.kind = caps.kind;
  if (l.kind != GraphicsCaps::Braille && (caps.cell_width <= 0 || caps.cell_height <= 0))
    l.kind = GraphicsCaps::Braille;

  if (l.kind == GraphicsCaps::Braille) {
    // A dot is half a cell wide and a quarter high; cells of unknown size
    // are taken to be twice as high as wide, as most terminal fonts are.
    double aspect = 1.0;
    if (caps.cell_width > 0 && caps.cell_height > 0)
      aspect = caps.cell_height / (2.0 * caps.cell_width);
    l.picture = fit_dots(cols * 2, usable_rows * 4, aspect);
    l.cell_cols = cells_for(l.picture.width, 2);
    l.cell_rows = cells_for(l.picture.height, 4);
  } else {
    int width = cols * caps.cell_width;
    int height = usable_rows * caps.cell_height;
    if (l.kind == GraphicsCaps::Sixel) {
      if (caps.max_width > 0) width = std::min(width, caps.max_width);
      if (caps.max_height > 0) height = std::min(height, caps.max_height);
    }
    l.picture = fit_pixels(width, height);
    l.cell_cols = cells_for(l.picture.width, caps.cell_width);
    l.cell_rows = cells_for(l.picture.height, caps.cell_height);
  }
  l.row = std::max(0, (usable_rows - l.cell_rows) / 2);
  l.col = std::max(0, (cols - l.cell_cols) / 2);
  return l;
}

GreyPicture picture_of_page(const GraphicsPage& page, const PageLayout& layout) {
  const int greys = layout.kind == GraphicsCaps::Sixel ? SIXEL_GREYS : KITTY_GREYS;
  if (page.has_colours) return colour_picture_of_page(page, layout.picture.width, layout.picture.height, greys);
  return grey_picture_of_page(page, layout.picture.width, layout.picture.height, greys - 1);
}

std::string compose_page_view(const GraphicsCaps& caps, const GraphicsPage& page, int rows, int cols) {
  PageLayout layout = layout_page(caps, rows, cols);
  std::string out;
  // Shown again (the terminal was resized): the old image goes first.
  if (layout.kind == GraphicsCaps::Kitty) encode_kitty_delete(out);
  out += PAGE_COLOURS;
  out += "\x1b[2J";
  switch (layout.kind) {
    case GraphicsCaps::Kitty:
      append_cursor(out, layout.row, layout.col);
      encode_kitty(picture_of_page(page, layout), out);
      break;
    case GraphicsCaps::Sixel:
      append_cursor(out, layout.row, layout.col);
      encode_sixel(picture_of_page(page, layout), out);
      break;
    case GraphicsCaps::Braille: {
      BrailleGrid grid = braille_page(page, layout.picture.width, layout.picture.height);
      const bool colour_cells = !grid.pens.empty() && !foreground_sgr(PageRgb{}, caps.colours).empty();
      PenColours pen_sgr;
      for (int pen = 0; pen < GraphicsPage::PEN_COUNT; ++pen)
        pen_sgr[size_t(pen)] = foreground_sgr(page.palette[pen], caps.colours);
      std::string sgr_now;  // the page's white until a cell's pen sets another
      for (int r = 0; r < grid.rows; ++r) {
        append_cursor(out, layout.row + r, layout.col);
        if (!caps.braille && !colour_cells) {
          out += ascii_row(grid, r);
          continue;
        }
        if (colour_cells) {
          append_coloured_row(out, grid, r, pen_sgr, caps.braille, sgr_now);
          continue;
        }
        for (int c = 0; c < grid.cols; ++c) append_utf8(out, grid.at(c, r));
      }
      break;
    }
  }
  out += NORMAL_COLOURS;
  return out;
}

std::string compose_page_removal(const GraphicsCaps& caps) {
  std::string out;
  if (caps.kind == GraphicsCaps::Kitty) encode_kitty_delete(out);
  return out;
}

}  // namespace platform
