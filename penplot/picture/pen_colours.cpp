/*
 * Decides which colour each pen draws in and groups a drawing's polylines by it. read_pen_colours
 * parses a list such as "2=red,3=#0a0" into a PenColours; colour_runs then asks its of() for each
 * polyline's pen and joins neighbours of equal colour, which the PDF writer strokes as one path
 * each. Pens without a colour of their own fall back to black or the carousel.
 */
#include "penplot/picture/pen_colours.h"

#include "penplot/drawing/plot_commands.h"

namespace penplot {
namespace {

// After pen 1's black: the colour-blind-safe palette of Okabe and Ito,
// ordered so that the first three sets differ most in grey as well (blue,
// orange, vermilion), yellow last, which shows least on white paper.
constexpr Rgb CAROUSEL[] = {
    {0x00, 0x72, 0xB2}, {0xE6, 0x9F, 0x00}, {0xD5, 0x5E, 0x00}, {0x56, 0xB4, 0xE9},
    {0x00, 0x9E, 0x73}, {0xCC, 0x79, 0xA7}, {0xF0, 0xE4, 0x42},
};
constexpr int CAROUSEL_SIZE = static_cast<int>(std::size(CAROUSEL));

struct NamedColour {
  const char* name;
  Rgb colour;
};
// Names must be lower case, as read_colour folds only the text it is given. colour_names lists
// them in this order.
constexpr NamedColour NAMED[] = {
    {"black", {0, 0, 0}},         {"white", {255, 255, 255}},   {"grey", {128, 128, 128}},
    {"gray", {128, 128, 128}},    {"silver", {192, 192, 192}},  {"red", {255, 0, 0}},
    {"maroon", {128, 0, 0}},      {"orange", {255, 165, 0}},    {"yellow", {255, 255, 0}},
    {"olive", {128, 128, 0}},     {"lime", {0, 255, 0}},        {"green", {0, 128, 0}},
    {"teal", {0, 128, 128}},      {"cyan", {0, 255, 255}},      {"blue", {0, 0, 255}},
    {"navy", {0, 0, 128}},        {"purple", {128, 0, 128}},    {"magenta", {255, 0, 255}},
    {"brown", {165, 42, 42}},     {"pink", {255, 192, 203}},
};

// Setting bit 0x20 folds A-F onto a-f; -1 means no hex digit.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(c | 0x20);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool read_colour(std::string_view text, Rgb* colour) {
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6) return false;
    int v[6];
    for (std::size_t i = 0; i < text.size(); ++i)
      if ((v[i] = hex_digit(text[i])) < 0) return false;
    // A short digit is doubled, as times 17 does: in #f80 the 8 becomes 136, the same as 88 in
    // #ff8800.
    auto channel = [&](int i) {
      return static_cast<uint8_t>(text.size() == 3 ? v[i] * 17 : v[2 * i] * 16 + v[2 * i + 1]);
    };
    *colour = {channel(0), channel(1), channel(2)};
    return true;
  }
  for (const NamedColour& n : NAMED) {
    std::string_view name(n.name);
    if (name.size() != text.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = (text[i] | 0x20) == name[i];
    if (same) {
      *colour = n.colour;
      return true;
    }
  }
  return false;
}

bool read_pen(std::string_view text, int* pen) {
  // Four digits at most keep n below 10000, so the sum cannot overflow before the range check.
  if (text.empty() || text.size() > 4) return false;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > MAX_PEN) return false;
  *pen = n;
  return true;
}

}  // namespace

PenColours PenColours::monochrome() {
  PenColours c;
  c.monochrome_ = true;
  return c;
}

Rgb PenColours::of(int pen) const {
  // Tested before the given colours, so set() changes nothing on a monochrome object.
  if (monochrome_) return {};
  // Searched from the back, so the last colour set for a pen wins; set() only appends.
  for (auto it = given_.rbegin(); it != given_.rend(); ++it)
    if (it->first == pen) return it->second;
  if (pen <= 1) return {};
  // Pen 2 takes the first entry and pen 8 the seventh; pen 9 starts over with the first.
  return CAROUSEL[(pen - 2) % CAROUSEL_SIZE];
}

void PenColours::set(int pen, Rgb colour) { given_.push_back({pen, colour}); }

bool read_pen_colours(std::string_view text, PenColours* colours, std::string* why) {
  // Items go into a copy, so a bad one leaves *colours as it was, even after good ones. Pens
  // already set there stay unless named again.
  PenColours read = *colours;
  while (true) {
    const std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    const std::size_t equals = item.find('=');
    int pen = 0;
    Rgb colour;
    // An empty item has no '=' either, so empty text and a trailing comma are refused.
    if (equals == std::string_view::npos || !read_pen(item.substr(0, equals), &pen)) {
      if (why) *why = "'" + std::string(item) + "' names no pen from 1 to " + std::to_string(MAX_PEN) + " before its '='";
      return false;
    }
    if (!read_colour(item.substr(equals + 1), &colour)) {
      if (why) *why = "'" + std::string(item.substr(equals + 1)) + "' is no colour (#rgb, #rrggbb or one of " +
             colour_names() + ")";
      return false;
    }
    read.set(pen, colour);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  *colours = read;
  return true;
}

std::string colour_names() {
  std::string out;
  for (const NamedColour& n : NAMED) {
    if (!out.empty()) out += ", ";
    out += n.name;
  }
  return out;
}

// Runs keep the drawing order and end is exclusive: colours black, black, red, black give [0,2),
// [2,3) and [3,4). Colours are compared, not pens, so two pens of one colour share a run. A
// drawing without polylines gives no runs.
std::vector<ColourRun> colour_runs(const Drawing& drawing, const PenColours& colours) {
  std::vector<ColourRun> runs;
  for (std::size_t i = 0; i < drawing.polylines(); ++i) {
    const Rgb colour = colours.of(drawing.pen(i));
    if (runs.empty() || !(runs.back().colour == colour))
      runs.push_back({i, i + 1, colour});
    else
      runs.back().end = i + 1;
  }
  return runs;
}

bool has_colour(const std::vector<ColourRun>& runs) {
  for (const ColourRun& r : runs)
    if (!(r.colour == Rgb{})) return true;
  return false;
}

}  // namespace penplot
