// The picture View shows for a key script, as a terminal of a given size
// shows it, compared with a screenshot of that terminal. For the end-to-end
// test of View in a pixel terminal: corvid runs the keys headless, the page
// is laid out and scaled as the terminal presenter does, and the screenshot
// is searched for it within a few pixels of its top-left corner (a window
// border), every pixel in the grey it was sent in.
//
//   view_expected KEYS sixel|kitty COLSxROWS CELLWxCELLH SHOT.pgm [EXPECTED.pgm]
//     SHOT is a binary PGM (P5). Prints the agreement and exits 0 when the
//     picture matches, 1 when it does not, 2 on bad use.
//   view_expected KEYS braille COLSxROWS
//     Prints the terminal's rows as braille shows them (UTF-8, blanks where
//     nothing is drawn), to compare with the text of the screen.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "corvid/commands/main_loop.h"
#include "corvid/shell/console.h"
#include "corvid/state/chart_state.h"
#include "platform/page/page_braille.h"
#include "platform/page/page_present.h"
#include "platform/testing/scripted_host.h"

namespace {

constexpr int MAX_BORDER = 8;
constexpr double MIN_AREA_MATCH = 0.995;  // of all pixels of the picture
// How far a screenshot's grey may be from the level sent (a terminal rounds
// a sixel colour given in percent to its own steps).
constexpr int GREY_TOLERANCE = 12;
constexpr double MIN_LIT_MATCH = 0.95;    // lit in both over lit in either

struct Gray {
  int width = 0, height = 0;
  std::vector<uint8_t> px;
  int at(int x, int y) const { return px[size_t(y) * width + x]; }
};

bool read_pgm(const char* path, Gray& g) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> g.width >> g.height >> maxval;
  if (!in || magic != "P5" || maxval != 255 || g.width <= 0 || g.height <= 0) return false;
  in.get();
  g.px.resize(size_t(g.width) * g.height);
  in.read(reinterpret_cast<char*>(g.px.data()), static_cast<std::streamsize>(g.px.size()));
  return bool(in);
}

void write_pgm(const char* path, const Gray& g) {
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << g.width << " " << g.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(g.px.data()), static_cast<std::streamsize>(g.px.size()));
}

bool page_after(const std::string& keys, platform::GraphicsPage& page) {
  platform::ScriptedHost host(platform::keys_of_text(keys));
  corvid::console_attach(&host);
  corvid::ChartState state;
  try {
    corvid::main_loop(state);
  } catch (const platform::ScriptEnded&) {
  } catch (const platform::ProgramExit&) {
  }
  if (host.graphics_shown().empty()) return false;
  page = host.graphics_shown().back();
  return true;
}

}  // namespace

void put_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int print_braille(const platform::GraphicsPage& page, int rows, int cols) {
  platform::GraphicsCaps caps;
  platform::PageLayout layout = platform::layout_page(caps, rows, cols);
  platform::BrailleGrid grid = platform::braille_page(page, layout.picture.width, layout.picture.height);
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < cols; ++c) {
      int gr = r - layout.row, gc = c - layout.col;
      if (gr >= 0 && gr < grid.rows && gc >= 0 && gc < grid.cols)
        put_utf8(line, grid.at(gc, gr));
      else
        line += ' ';
    }
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

int main(int argc, char** argv) {
  int cols = 0, rows = 0, cw = 0, ch = 0;
  if (argc == 4 && std::strcmp(argv[2], "braille") == 0 && std::sscanf(argv[3], "%dx%d", &cols, &rows) == 2) {
    platform::GraphicsPage page;
    if (!page_after(argv[1], page)) {
      std::fprintf(stderr, "view_expected: the keys never reach a graphics page\n");
      return 2;
    }
    return print_braille(page, rows, cols);
  }
  if (argc < 6 || std::sscanf(argv[3], "%dx%d", &cols, &rows) != 2 ||
      std::sscanf(argv[4], "%dx%d", &cw, &ch) != 2 || cols < 1 || rows < 1 || cw < 1 || ch < 1) {
    std::fprintf(stderr,
                 "usage: view_expected KEYS sixel|kitty COLSxROWS CELLWxCELLH SHOT.pgm [EXPECTED.pgm]\n"
                 "       view_expected KEYS braille COLSxROWS\n");
    return 2;
  }
  platform::GraphicsCaps caps;
  caps.kind = std::strcmp(argv[2], "kitty") == 0 ? platform::GraphicsCaps::Kitty : platform::GraphicsCaps::Sixel;
  caps.cell_width = cw;
  caps.cell_height = ch;
  if (caps.kind == platform::GraphicsCaps::Sixel) caps.max_width = caps.max_height = 1000;

  platform::GraphicsPage page;
  if (!page_after(argv[1], page)) {
    std::fprintf(stderr, "view_expected: the keys never reach a graphics page\n");
    return 2;
  }
  platform::PageLayout layout = platform::layout_page(caps, rows, cols);
  const platform::GreyPicture picture = platform::picture_of_page(page, layout);
  // Each level as the 8-bit grey a screenshot shows it in.
  auto grey = [&](int x, int y) { return (picture.at(x, y) * 255 + picture.top / 2) / picture.top; };
  const int left = layout.col * cw, top = layout.row * ch;

  Gray shot;
  if (!read_pgm(argv[5], shot)) {
    std::fprintf(stderr, "view_expected: cannot read %s\n", argv[5]);
    return 2;
  }
  if (argc > 6) {
    Gray expected;
    expected.width = cols * cw;
    expected.height = rows * ch;
    expected.px.assign(size_t(expected.width) * expected.height, 0);
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        if (top + y < expected.height && left + x < expected.width)
          expected.px[size_t(top + y) * expected.width + left + x] = static_cast<uint8_t>(grey(x, y));
    write_pgm(argv[6], expected);
  }

  // The best placement within a border's width of where the picture belongs.
  long best_wrong = -1;
  double best_lit = 0;
  int best_dx = 0, best_dy = 0;
  for (int dy = 0; dy <= MAX_BORDER; ++dy)
    for (int dx = 0; dx <= MAX_BORDER; ++dx) {
      if (left + dx + picture.width > shot.width || top + dy + picture.height > shot.height) continue;
      long wrong = 0, both = 0, either = 0;
      for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
          const int want = grey(x, y), got = shot.at(left + dx + x, top + dy + y);
          wrong += std::abs(want - got) > GREY_TOLERANCE;
          both += want >= 128 && got >= 128;
          either += want >= 128 || got >= 128;
        }
      if (best_wrong < 0 || wrong < best_wrong) {
        best_wrong = wrong;
        best_lit = either ? double(both) / either : 1.0;
        best_dx = dx;
        best_dy = dy;
      }
    }
  if (best_wrong < 0) {
    std::printf("the screenshot (%dx%d) is too small for the picture (%dx%d at %d,%d)\n", shot.width,
                shot.height, picture.width, picture.height, left, top);
    return 1;
  }
  double area = 1.0 - double(best_wrong) / (double(picture.width) * picture.height);
  std::printf("picture %dx%d at %d,%d (+%d,+%d): %.4f of its pixels match, %.4f of the lit ones\n",
              picture.width, picture.height, left, top, best_dx, best_dy, area, best_lit);
  return area >= MIN_AREA_MATCH && best_lit >= MIN_LIT_MATCH ? 0 : 1;
}
