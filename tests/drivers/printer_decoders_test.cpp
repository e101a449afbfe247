// The tests' readers of printer streams, penplot's own held strict, checked
// on hand-made bytes before they judge the modules' output.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/escp_decoder.h"
#include "tests/support/hpgl2_strokes.h"
#include "tests/support/pcl_decoder.h"

namespace corvid_test {
namespace {

// Takes numbers rather than a string literal because the streams contain zero bytes, at which a
// conversion from a C string would stop.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

// The dots of a page as (x, y) pairs, row by row.
std::vector<std::pair<int, int>> dots_of(const DotBitmap& page) {
  std::vector<std::pair<int, int>> out;
  // Rows form the outer loop, so (1, 0) comes before (0, 1). The expected lists must keep this
  // order, since the vectors are compared element by element.
  for (int y = 0; y < page.height(); y++)
    for (int x = 0; x < page.width(); x++)
      if (page.at(x, y)) out.emplace_back(x, y);
  return out;
}

using Dots = std::vector<std::pair<int, int>>;

// In a bit image, the density code is followed by the column count, low byte first, and then the
// column data. The highest bit of a byte is the uppermost pin: on nine pins 0x80 marks row 0 and
// 0x01 row 7.
TEST(EscpDecoder, BitImagesLandWherePinsAndSpacingPutThem) {
  struct Case {
    const char* what;
    // Number of pins, then dots per inch across and down. The expected dots are counted on that
    // grid, so the same bytes land elsewhere for another printer.
    EscpPrinter printer;
    std::string stream;
    Dots dots;
  };
  // Pin pitch and paper feed are both scaled to the grid. At 216 dpi down, neighbouring pins of
  // the 9-pin head are three rows apart, so 0xC0 gives rows 0 and 3, and a feed of 1/216 inch puts
  // the next pass on row 1. On 24 pins a feed of 24/180 inch is 24 rows; the second byte's 0x80 is
  // pin 8, hence row 32.
  const std::vector<Case> cases = {
      {"9-pin, top and bottom pin of two columns", {9, 120, 72},
       bytes({0x1B, '@', 0x1B, '*', 1, 2, 0, 0x80, 0x01}), {{0, 0}, {1, 7}}},
      {"a line feed of 24/216 inch is one 8-dot pass", {9, 120, 72},
       bytes({0x1B, '3', 24, 0x0A, 0x1B, '*', 1, 1, 0, 0x40}), {{0, 9}}},
      {"a carriage return brings the head back; without one it goes on", {9, 120, 72},
       bytes({0x1B, '*', 1, 1, 0, 0x80, 0x1B, '*', 1, 1, 0, 0x80, 0x0D, 0x1B, '*', 1, 1, 0, 0x40}),
       {{0, 0}, {1, 0}, {0, 1}}},
      {"9-pin double density: 240 dpi columns, 1/216 inch interleave", {9, 240, 216},
       bytes({0x1B, '*', 3, 1, 0, 0xC0, 0x0D, 0x1B, '3', 1, 0x0A, 0x1B, '*', 3, 2, 0, 0x00, 0x80}),
       {{0, 0}, {1, 1}, {0, 3}}},
      {"60 dpi columns read at 120 dpi fall on every other dot", {9, 120, 72},
       bytes({0x1B, '*', 0, 2, 0, 0x80, 0x80}), {{0, 0}, {2, 0}}},
      {"24-pin, three bytes a column, top byte first", {24, 180, 180},
       bytes({0x1B, '*', 39, 1, 0, 0x80, 0x00, 0x01, 0x1B, '3', 24, 0x0A, 0x0D, 0x1B, '*', 39, 1, 0, 0, 0x80, 0}),
       {{0, 0}, {0, 23}, {0, 32}}},
      {"24-pin at 360 dpi: ESC + counts 1/360 inch", {24, 360, 360},
       bytes({0x1B, '*', 40, 1, 0, 0x80, 0, 0, 0x1B, '+', 1, 0x0A, 0x0D, 0x1B, '*', 40, 2, 0, 0, 0, 0, 0x80, 0, 0}),
       {{0, 0}, {1, 1}}},
      {"ESC J feeds at once", {9, 120, 216}, bytes({0x1B, 'J', 5, 0x1B, '*', 1, 1, 0, 0x80}), {{0, 5}}},
  };
  for (const Case& c : cases) {
    EscpPage page = decode_escp(c.stream, c.printer);
    EXPECT_EQ(dots_of(page.dots), c.dots) << c.what << "\n" << page.dots.text();
  }
}

TEST(EscpDecoder, CountsWhatFramesThePage) {
  EscpPage page = decode_escp(bytes({0x1B, '@', 0x1B, '*', 1, 3, 0, 1, 2, 3, 0x0D, 0x0A, 0x0A, 0x0C}), {9, 120, 72});
  EXPECT_TRUE(page.reset_first);
  EXPECT_TRUE(page.form_feed_last);
  EXPECT_EQ(page.line_feeds, 2);
  EXPECT_EQ(page.bit_images, 1);
  EXPECT_EQ(page.columns_sent, 3);
  // One bit for each density code met: code 1 sets bit 1.
  EXPECT_EQ(page.densities_seen, uint64_t{1} << 1);
  // Here the reset comes last, so the flag must stay false: it tells where the reset stands, not
  // merely that there is one.
  EscpPage bare = decode_escp(bytes({0x1B, '*', 1, 1, 0, 1, 0x1B, '@'}), {9, 120, 72});
  EXPECT_FALSE(bare.reset_first);
  EXPECT_FALSE(bare.form_feed_last);
}

TEST(EscpDecoder, RefusesWhatNoGraphicsPageHolds) {
  struct Case {
    const char* what;
    EscpPrinter printer;
    std::string stream;
  };
  // Two cases fail on the grid alone. A feed of 1/216 inch is a third of a row at 72 dpi, and the
  // second column at 240 dpi falls halfway between two dots at 120 dpi. The decoder throws rather
  // than round such a dot to a neighbour.
  const std::vector<Case> cases = {
      {"text", {9, 120, 72}, "A"},
      {"an unknown command", {9, 120, 72}, bytes({0x1B, 'x', 1})},
      {"an unknown density", {9, 120, 72}, bytes({0x1B, '*', 9, 1, 0, 1})},
      {"a 24-dot mode on 9 pins", {9, 120, 72}, bytes({0x1B, '*', 39, 1, 0, 1, 1, 1})},
      {"a bit image cut short", {9, 120, 72}, bytes({0x1B, '*', 1, 3, 0, 1})},
      {"a pin between the rows asked for", {9, 120, 72}, bytes({0x1B, '3', 1, 0x0A, 0x1B, '*', 1, 1, 0, 1})},
      {"columns between the dots asked for", {9, 120, 72}, bytes({0x1B, '*', 3, 2, 0, 0, 1})},
      {"printing after the form feed", {9, 120, 72}, bytes({0x0C, 0x0A})},
      {"a command cut short", {9, 120, 72}, bytes({0x1B, '3'})},
  };
  for (const Case& c : cases) EXPECT_THROW(decode_escp(c.stream, c.printer), std::runtime_error) << c.what;
}

TEST(PclDecoder, Mode2UnpacksLiteralsAndRepeats) {
  // A count byte from 0 to 127 announces one literal byte more than its value, so 2 takes three.
  EXPECT_EQ(unpack_mode2(bytes({2, 'a', 'b', 'c'})), "abc");
  EXPECT_EQ(unpack_mode2(bytes({0xFD, 'x'})), "xxxx");  // -3: four copies
  // 0x80 does nothing and has no data byte. The 0 then takes one literal, the q, and 0x81, which
  // is -127, repeats its zero byte 128 times.
  EXPECT_EQ(unpack_mode2(bytes({0x80, 0, 'q', 0x81, 0})), std::string("q") + std::string(128, '\0'));
  // Both inputs end too early: a 3 wants four literal bytes and finds one, and 0xFE has no byte to
  // repeat.
  EXPECT_THROW(unpack_mode2(bytes({3, 'a'})), std::runtime_error);
  EXPECT_THROW(unpack_mode2(bytes({0xFE})), std::runtime_error);
}

TEST(PclDecoder, RasterRowsModesAndSkipsMakeTheDots) {
  struct Case {
    const char* what;
    std::string stream;
    Dots dots;
  };
  // Reset, 150 dpi, a width of 16 dots, start of raster. The first literal is split before the E
  // because E is a hexadecimal digit and would otherwise be read as part of \x1b.
  const std::string start = "\x1b" "E\x1b*t150R\x1b*r16S\x1b*r1A";
  // The leftmost dot is the highest bit, so 0x01 in a second byte is dot 15. In the last case the
  // lower-case m lets the W follow in the same command. 0xFF is -1 and gives two copies of 0x81,
  // which are dots 0, 7, 8 and 15; the next row is still unpacked in mode 2, and its 0x10 is dot
  // 3.
  const std::vector<Case> cases = {
      {"mode 0 rows one under the other", start + "\x1b*b1W" + bytes({0x80}) + "\x1b*b2W" + bytes({0, 0x01}),
       {{0, 0}, {15, 1}}},
      {"a skip moves the next row down", start + "\x1b*b3Y\x1b*b1W" + bytes({0x40}), {{1, 3}}},
      {"an empty row is a blank row", start + "\x1b*b0W\x1b*b1W" + bytes({0x01}), {{7, 1}}},
      {"mode 2 rows, combined with their mode", start + "\x1b*b2m2W" + bytes({0xFF, 0x81}) + "\x1b*b2W" + bytes({0, 0x10}),
       {{0, 0}, {7, 0}, {8, 0}, {15, 0}, {3, 1}}},
  };
  for (const Case& c : cases) {
    // The common tail ends the raster, feeds the page and resets, which is why the counts below
    // are the same for all cases.
    PclPage page = decode_pcl(c.stream + "\x1b*rB\x0c\x1b" "E");
    EXPECT_EQ(dots_of(page.raster), c.dots) << c.what << "\n" << page.raster.text();
    EXPECT_TRUE(page.reset_first && page.reset_last) << c.what;
    EXPECT_EQ(page.resolution, 150) << c.what;
    EXPECT_EQ(page.raster_width, 16) << c.what;
    EXPECT_EQ(page.form_feeds, 1) << c.what;
    EXPECT_EQ(page.rasters_started, 1) << c.what;
    EXPECT_EQ(page.rasters_ended, 1) << c.what;
  }
}

TEST(PclDecoder, KeepsTraySettingsPlanesAndHpgl) {
  // HP-GL/2 is entered twice, and the two pieces are joined in order with nothing between them.
  // The stream ends in a form feed, so the last reset flag stays false.
  PclPage page = decode_pcl("\x1b" "E\x1b&l26A\x1b*r1U\x1b%0BIN;SP1;PD10,20;\x1b%0A\x1b%0BPU;\x1b%0A\x0c");
  EXPECT_EQ(page.paper, 26);
  EXPECT_EQ(page.planes, 1);
  EXPECT_EQ(page.hpgl, "IN;SP1;PD10,20;PU;");
  EXPECT_EQ(page.hpgl_entered, 2);
  EXPECT_FALSE(page.reset_last);
}

TEST(PclDecoder, RefusesWhatNoGraphicsPageHolds) {
  struct Case {
    const char* what;
    std::string stream;
  };
  // With a width of 4 the bits 0x80 to 0x10 are allowed, and 0x08 is a fifth dot. The cut row
  // announces five bytes and brings one.
  const std::vector<Case> cases = {
      {"text", "hello"},
      {"an unknown command", "\x1b&k2G"},
      {"a row outside a raster graphic", "\x1b*b1W" + bytes({1})},
      {"a dot past the raster width", "\x1b*r4S\x1b*r1A\x1b*b1W" + bytes({0x08})},
      {"compression mode 3", "\x1b*b3M"},
      {"row data past the stream", "\x1b*r1A\x1b*b5W" + bytes({1})},
      {"HP-GL/2 never left", "\x1b%0BIN;"},
      {"a lone ESC", "\x1b"},
  };
  for (const Case& c : cases) EXPECT_THROW(decode_pcl(c.stream), std::runtime_error) << c.what;
}

TEST(Hpgl2Strokes, PenDownMovesAreStrokes) {
  // PD takes several points and draws from one to the next, which gives the first two strokes.
  // After PA50,50 the PR5,-5 moves the raised pen to (55, 45), and PD0,10, still relative, draws
  // to (55, 55). SP0 puts the pen away, so the last PD leaves no stroke. A mnemonic may follow
  // numbers without a semicolon, as PD does after PR5,-5.
  Hpgl2Drawing d = decode_hpgl2("IN;SP1;PW0.3;PU10,20;PD30,20,30,40;PU;PA50,50;PR5,-5PD0,10;SP0;PD1,1;");
  const std::vector<Hpgl2Stroke> want = {{10, 20, 30, 20}, {30, 20, 30, 40}, {55, 45, 55, 55}};
  EXPECT_EQ(d.strokes, want);
  EXPECT_DOUBLE_EQ(d.pen_width_mm, 0.3);
  EXPECT_EQ(d.pen, 0);
  EXPECT_EQ(d.mnemonics.front(), "IN");
  EXPECT_EQ(d.mnemonics.size(), 11u);
  EXPECT_TRUE(decode_hpgl2("PD5,5;").strokes.empty()) << "no pen selected";
}

TEST(Hpgl2Strokes, RefusesWhatAModuleNeverSends) {
  // In turn: an unknown mnemonic, half a coordinate pair, a fraction, a letter among the numbers,
  // and numbers with no mnemonic. The fraction is refused as a coordinate, although PW0.3 above is
  // accepted as a width.
  for (const char* bad : {"XX1;", "PD1;", "PD1.5,2;", "PD1,a;", "1,2;"})
    EXPECT_THROW(decode_hpgl2(bad), std::runtime_error) << bad;
}

}  // namespace
}  // namespace corvid_test
