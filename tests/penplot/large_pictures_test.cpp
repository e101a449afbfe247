// Drawings past what readers take in one piece: an SVG path's d attribute
// is cut before it grows past SVG_PATH_MAX_BYTES, and a PDF page past 200
// inches is drawn in larger units.
#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "penplot/picture/pdf_writer.h"
#include "penplot/picture/svg_writer.h"

namespace penplot {
namespace {

using Segment = std::pair<std::pair<std::string, std::string>, std::pair<std::string, std::string>>;

// Every stroke the paths of svg draw (a dot is a stroke of no length), and
// the length of the longest d attribute.
std::map<Segment, int> svg_segments(const std::string& svg, std::size_t* longest, int* paths) {
  std::map<Segment, int> segments;
  *longest = 0;
  *paths = 0;
  // Found by hand: std::regex recurses a character at a time, and these
  // attributes are a quarter of a megabyte.
  for (std::size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at)) {
    const std::size_t from = svg.find(" d=\"", at) + 4, to = svg.find('"', from);
    at = to;
    const std::string d = svg.substr(from, to - from);
    *longest = std::max(*longest, d.size());
    ++*paths;
    std::istringstream in(d);
    std::string command, x, y;
    std::pair<std::string, std::string> pen;
    while (in >> command >> x >> y) {
      if (command == "L") ++segments[{pen, {x, y}}];
      pen = {x, y};
    }
  }
  return segments;
}

TEST(LargeSvg, PathsAreCutBeforeTheyPassTheBoundAndEveryStrokeStays) {
  // One polyline far longer than a path may be, then many short ones: cut
  // inside the polyline and between polylines.
  Drawing drawing;
  drawing.begin({0.5, 0.5});
  for (int i = 1; i < 60000; ++i) drawing.extend({0.5 + (i % 997) * 0.01, 0.5 + (i % 89) * 0.1});
  for (int k = 0; k < 30000; ++k) {
    drawing.begin({1 + (k % 50) * 0.2, 1 + (k / 50) * 0.01});
    drawing.extend({1.1 + (k % 50) * 0.2, 1 + (k / 50) * 0.01});
  }
  Page page;
  page.width = 12;
  page.height = 10;
  std::string svg, error;
  ASSERT_TRUE(write_svg(drawing, page, {}, &svg, &error));

  std::size_t longest = 0;
  int paths = 0;
  const std::map<Segment, int> got = svg_segments(svg, &longest, &paths);
  EXPECT_GT(svg.size(), 4 * SVG_PATH_MAX_BYTES);
  EXPECT_GT(paths, 4);
  EXPECT_LE(longest, SVG_PATH_MAX_BYTES + 40) << "a path's d attribute passed the bound";
  int strokes = 0, from_nowhere = 0;
  for (const auto& [segment, count] : got) {
    strokes += count;
    if (segment.first.first.empty()) from_nowhere += count;
  }
  EXPECT_EQ(strokes, 59999 + 30000) << "a stroke was lost or drawn twice at a cut";
  // Each path starts with a move: a cut polyline goes on from where it
  // stopped.
  EXPECT_EQ(from_nowhere, 0);
}

std::string inflated(const std::string& pdf) {
  std::smatch m;
  if (!std::regex_search(pdf, m, std::regex("/Length ([0-9]+) /Filter /FlateDecode >>\nstream\n"))) return "";
  const std::size_t start = static_cast<std::size_t>(m.position(0) + m.length(0));
  const std::string packed = pdf.substr(start, std::stoul(m[1]));
  std::string out(1 << 16, '\0');
  uLongf size = static_cast<uLongf>(out.size());
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK)
    return "(not zlib)";
  out.resize(size);
  return out;
}

TEST(LargePdf, APagePastTwoHundredInchesIsDrawnInLargerUnits) {
  struct Case {
    double width, height;
    const char* version;
    const char* box;       // the MediaBox's corner, in the page's units
    const char* unit;      // its /UserUnit, or nullptr for none
    const char* content;   // the stroke from (1, 1) to the page's far corner less an inch
  };
  const Case cases[] = {
      {200, 100, "%PDF-1.4\n", "14400 7200", nullptr, "0.85 w 1 J 1 j 0 G\n72 72 m\n14328 7128 l\nS\n"},
      // 9000 inches: 648,000 points in units of 45 points.
      {9000, 3, "%PDF-1.6\n", "14400 4.8", "45", "0.019 w 1 J 1 j 0 G\n1.6 1.6 m\n14398.4 3.2 l\nS\n"},
      // 200.01 inches: the unit rounded up, to a thousandth, so the box stays within.
      {200.01, 1, "%PDF-1.6\n", "14386.334 71.928", "1.001", nullptr},
      // A side thinner than a thousandth of the unit is still a side.
      {0.0001, 9000, "%PDF-1.6\n", "0.001 14400", "45", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Page page;
    page.width = c.width;
    page.height = c.height;
    Drawing drawing;
    drawing.begin({1, 1});
    drawing.extend({c.width - 1, c.height - 1});
    std::string pdf, error;
    ASSERT_TRUE(write_pdf(drawing, page, {}, &pdf, &error)) << error;
    EXPECT_EQ(pdf.rfind(c.version, 0), 0u);
    EXPECT_NE(pdf.find(std::string("/MediaBox [ 0 0 ") + c.box + " ]"), std::string::npos) << pdf.substr(0, 300);
    if (c.unit) {
      EXPECT_NE(pdf.find(std::string("/UserUnit ") + c.unit + " "), std::string::npos);
    } else {
      EXPECT_EQ(pdf.find("/UserUnit"), std::string::npos);
    }
    if (c.content) {
      EXPECT_EQ(inflated(pdf), c.content);
    }
  }

  // Past what any reader takes: refused, nothing written.
  Page huge;
  huge.width = PDF_MAX_UNITS * PDF_MAX_USER_UNIT / 72 + 1;
  huge.height = 1;
  std::string pdf = "kept", error;
  EXPECT_FALSE(write_pdf(Drawing(), huge, {}, &pdf, &error));
  EXPECT_EQ(pdf, "kept");
  EXPECT_NE(error.find("larger than a PDF may be"), std::string::npos) << error;
}

}  // namespace
}  // namespace penplot
