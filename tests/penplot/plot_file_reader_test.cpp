#include "penplot/plot_file/plot_file_reader.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/pc/crt_format.h"
#include "tests/support/random_decimals.h"
#include "tests/support/temp_dir.h"

namespace penplot {
namespace {

using corvid_test::TempDir;

// The commands as one line each, to compare whole files at a glance.
std::string describe(const PlotCommands& commands) {
  std::string out;
  for (const PlotCommand& c : commands.list()) {
    char numbers[160];
    switch (c.command) {
      case PenCommand::SYMBOL_SET: out += "SS[" + c.text() + "]"; break;
      case PenCommand::MOVE: std::snprintf(numbers, sizeof numbers, "MA %g %g", c.x, c.y); out += numbers; break;
      case PenCommand::DRAW: std::snprintf(numbers, sizeof numbers, "PA %g %g", c.x, c.y); out += numbers; break;
      case PenCommand::TEXT:
        std::snprintf(numbers, sizeof numbers, "PS %g %g %g %g", c.x, c.y, c.height(), c.angle());
        out += numbers + ("[" + c.text() + "]");
        break;
      case PenCommand::PEN: out += "SP " + std::to_string(c.pen); break;
    }
    out += ';';
  }
  return out;
}

TEST(PlotFileReader, ReadsEveryCommandWhateverTheLineEnds) {
  struct Case {
    const char* bytes;
    const char* commands;
  };
  const Case cases[] = {
      {"SS \"set1.sym\"\r\nMA 1.000 -0.250\r\nPA 2.000 3.500\r\n", "SS[set1.sym];MA 1 -0.25;PA 2 3.5;"},
      {"MA 1 2\nPA 3 4\n", "MA 1 2;PA 3 4;"},
      {"MA 1 2\r\nPA 3 4", "MA 1 2;PA 3 4;"},  // the last line without its end
      {"MA 1 2\r\nPA 3 4\r", "MA 1 2;PA 3 4;"},
      {"PS 0.000 5.000 0.100 0.000 \"No data available for this type of graph...\"\r\n",
       "PS 0 5 0.1 0[No data available for this type of graph...];"},
      {"PS 1 2 0.1 90 \"\"\n", "PS 1 2 0.1 90[];"},
      // Texts are written without escapes: a quote inside stays in the text.
      {"PS 1 2 0.1 0 \"say \"hi\" now\"\n", "PS 1 2 0.1 0[say \"hi\" now];"},
      {"  MA\t1   2  \n\n   \nPA 1e1 -2.5E-1\n", "MA 1 2;PA 10 -0.25;"},
      {"MA 1 1\r\n\x1aPA 9 9\r\n", "MA 1 1;"},  // Ctrl-Z ends the file
      {"SS \"\"\n", "SS[];"},
      {"", ""},
      // A line feed typed into a title or a symbol set name: the text goes
      // on over the line end, holding it.
      {"PS 1 2 0.1 0 \"two\r\nlines\"\r\nMA 3 4\r\n", "PS 1 2 0.1 0[two\nlines];MA 3 4;"},
      {"SS \"a\n\nb\"\nMA 3 4\n", "SS[a\n\nb];MA 3 4;"},
      {"PS 1 2 0.1 0 \"a\nb \"c\" d\"\n", "PS 1 2 0.1 0[a\nb \"c\" d];"},
      // Pens as corvid names them; a file without one is all pen 1.
      {"SP 1\r\nMA 0 0\r\nSP 2\r\nPA 1 1\r\n", "SP 1;MA 0 0;SP 2;PA 1 1;"},
      {"  SP\t1000  \n", "SP 1000;"},
      // A CR kept by the folding of CR LF is the line's last and goes too.
      {"MA 1 2\r\r\nPA 3 4\r\r\n", "MA 1 2;PA 3 4;"},
      {"MA 1 2\r\n\r\x1a\r\nPA 3 4", "MA 1 2;"},
      {"MA 1 2\r\x1a\nPA 3 4", "MA 1 2;"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    dir.write("chart.plt", c.bytes);
    PlotCommands commands;
    std::string error;
    ASSERT_TRUE(read_plot_file(dir.file("chart.plt"), &commands, &error)) << c.bytes << ": " << error;
    EXPECT_EQ(describe(commands), c.commands) << c.bytes;
  }
}

TEST(PlotFileReader, NamesTheFileTheLineAndTheFault) {
  struct Case {
    const char* bytes;
    const char* message;  // after "chart.plt:"
  };
  const std::string long_line = "MA 1 " + std::string(PLOT_MAX_LINE_BYTES, '0') + "\n";
  const Case cases[] = {
      {"MA 1 1\nXY 2 2\n", "2: unknown keyword \"XY\""},
      {"ma 1 1\n", "1: unknown keyword \"ma\""},
      {"MA1 1\n", "1: unknown keyword \"MA1\""},
      {"MA 1 x2\n", "1: a number that does not read: \"x2\""},
      {"PA 1,5 2\n", "1: a number that does not read: \"1,5\""},
      {"PA 0x10 2\n", "1: a number that does not read: \"0x10\""},
      {"MA inf 2\n", "1: not a finite number: \"inf\""},
      {"MA 1 -NaN\n", "1: not a finite number: \"-NaN\""},
      {"PA 1e999 2\n", "1: not a finite number: \"1e999\""},
      {"MA 1\n", "1: MA needs 2 numbers, found 1"},
      {"PS 1 2 \"text\"\n", "1: PS needs 4 numbers, found 2"},
      {"PA 1 2 3\n", "1: more after the numbers of PA"},
      {"PS 1 2 0.1 0 text\n", "1: PS needs a text in double quotes"},
      {"PS 1 2 0.1 0 \"text\n", "1: a missing quote at the end of the text"},
      {"MA 0 0\nPS 1 2 0.1 0 \"text\nMA 1 1\nPA \"2\" 2\n", "2: more after the closing quote"},
      {"MA 0 0\nPS 1 2 0.1 0 \"text\nmore\n", "2: a missing quote at the end of the text"},
      {"SS \"set1.sym\n", "1: a missing quote at the end of the text"},
      {"SS set1.sym\n", "1: SS needs a text in double quotes"},
      {"PS 1 2 0.1 0 \"a\" b\n", "1: more after the closing quote"},
      {"MA 10001 0\n", "1: a coordinate beyond 10000 inches: 10001.000"},
      {"PS 1 -20000 0.1 0 \"a\"\n", "1: a coordinate beyond 10000 inches: -20000.000"},
      {"PS 1 1 0 0 \"a\"\n", "1: a text height outside 0 to 100 inches: 0.000"},
      {"PS 1 1 -0.1 0 \"a\"\n", "1: a text height outside 0 to 100 inches: -0.100"},
      {"PS 1 1 100.5 0 \"a\"\n", "1: a text height outside 0 to 100 inches: 100.500"},
      {long_line.c_str(), "1: a line longer than 4096 characters"},
      {"SP\n", "1: SP needs a pen number from 1 to 1000"},
      {"SP 0\n", "1: SP needs a pen number from 1 to 1000, not \"0\""},
      {"SP 1001\n", "1: SP needs a pen number from 1 to 1000, not \"1001\""},
      {"SP 99999999999999999999\n", "1: SP needs a pen number from 1 to 1000, not \"99999999999999999999\""},
      {"SP -2\n", "1: SP needs a pen number from 1 to 1000, not \"-2\""},
      {"SP 2.000\n", "1: SP needs a pen number from 1 to 1000, not \"2.000\""},
      {"SP 2 3\n", "1: more after the pen number of SP"},
      {"SP \"2\"\n", "1: SP needs a pen number from 1 to 1000, not \"\"2\"\""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    dir.write("chart.plt", c.bytes);
    PlotCommands commands;
    std::string error;
    EXPECT_FALSE(read_plot_file(dir.file("chart.plt"), &commands, &error)) << c.bytes;
    EXPECT_EQ(error, dir.file("chart.plt") + ":" + c.message) << c.bytes;
  }
}

// The angle of a text, which has no bound of its own, as the reader takes
// it; false with its words when the text is refused.
bool read_angle(const std::string& number, double* angle, std::string* error) {
  PlotCommands commands;
  if (!read_plot_bytes("PS 0 0 1 " + number + " \"\"\n", "A.PLT", &commands, error)) return false;
  *angle = commands.list().at(0).angle();
  return true;
}

// The point of a pen line with the number as its x and as its y, as the
// writer writes such lines; false with its words when the line is refused.
bool read_pen_point(const std::string& number, double* x, double* y, std::string* error) {
  PlotCommands commands;
  if (!read_plot_bytes("PA " + number + " 0\r\nMA 0 " + number + "\r\n", "A.PLT", &commands, error)) return false;
  const PlotCommand &draw = commands.list().at(0), &move = commands.list().at(1);
  EXPECT_TRUE(draw.command == PenCommand::DRAW && draw.y == 0 && move.command == PenCommand::MOVE && move.x == 0)
      << number;
  *x = draw.x;
  *y = move.y;
  return true;
}

// What the data files' general number parse takes from the text, to the
// bit: the reader must give the same whatever way it goes.
void expect_as_the_general_parse(const std::string& number) {
  const char* end = nullptr;
  double general = 0;
  const bool reads = platform::crt_scan_double(number.c_str(), &general, &end) && *end == '\0' &&
                     std::fabs(general) < DBL_MAX;
  double angle = 0;
  std::string error;
  ASSERT_EQ(read_angle(number, &angle, &error), reads) << number << ": " << error;
  if (reads) {
    EXPECT_EQ(std::memcmp(&angle, &general, sizeof angle), 0) << number << ": " << angle << " " << general;
  }
  // A coordinate likewise, within its bounds.
  const bool in_bounds = reads && std::fabs(general) <= 10000;
  double x = 0, y = 0;
  ASSERT_EQ(read_pen_point(number, &x, &y, &error), in_bounds) << number << ": " << error;
  if (in_bounds) {
    EXPECT_EQ(std::memcmp(&x, &general, sizeof x), 0) << number << ": " << x << " " << general;
    EXPECT_EQ(std::memcmp(&y, &general, sizeof y), 0) << number << ": " << y << " " << general;
  }
}

TEST(PlotFileReader, ReadsEveryNumberAsTheGeneralParseDoes) {
  const char* hard[] = {
      "0", "-0", "-0.000", "+0.0", "1.", ".5", "+.5", "-.5", ".", "-", "+", "", "1..2", "1.2.3",
      "0.1", "0.3", "2.675", "-9999.999", "9999.999", "0.000001", "1.000000000000001",
      "123456789012345", "123456789.012345", "1234567890123456", "12345678901234567890",
      "0.1000000000000000055511151231257827", "000000000000000001.5", "9007199254740993",
      "4.35", "1e3", "1E-3", "1e", "1e+", "2.5e-1", "1e400", "-1e400", "1e-400", "0x10", "1,5",
      "inf", "-nan", "\v1.5", "\f-2", "1.5\f", "\x01", "\xff", "9.999999999999999",
      "0.000000000000001", "-0.000000000000001", "99999999999999.9", "999999999999999.",
  };
  for (const char* number : hard) expect_as_the_general_parse(number);
  // And the writer's own kind of number, at every length it takes.
  for (const std::string& number : corvid_test::random_decimals(31, 20000, 17)) expect_as_the_general_parse(number);
}

TEST(PlotFileReader, RefusesAFileOfMoreLinesThanAnyChart) {
  TempDir dir;
  std::string lines;
  for (long i = 1; i < PLOT_MAX_LINES; ++i) lines += "\n";
  dir.write("full.plt", lines + "MA 0 0\n");  // exactly the bound
  dir.write("long.plt", lines + "MA 0 0\nPA 1 1\n");
  PlotCommands commands;
  std::string error;
  EXPECT_TRUE(read_plot_file(dir.file("full.plt"), &commands, &error)) << error;
  EXPECT_FALSE(read_plot_file(dir.file("long.plt"), &commands, &error));
  EXPECT_EQ(error, dir.file("long.plt") + ": more than 1000000 lines");
}

// Texts become strokes: a file within its bytes could still letter tens of
// gigabytes of them, so the characters of all its texts are bounded too.
TEST(PlotFileReader, RefusesMoreTextThanAnyChartLetters) {
  TempDir dir;
  const std::string line = "PS 1 1 0.1 0 \"" + std::string(4000, 'A') + "\"\r\n";
  std::string full;
  for (std::size_t n = 0; n + 4000 <= PLOT_MAX_TEXT_CHARS; n += 4000) full += line;
  const std::string rest(PLOT_MAX_TEXT_CHARS % 4000, 'B');
  full += "PS 1 1 0.1 0 \"" + rest + "\"\r\n";  // exactly the bound
  dir.write("full.plt", "MA 0 0\r\n" + full);
  dir.write("more.plt", "MA 0 0\r\n" + full + "MA 0 0\r\nPS 1 1 0.1 0 \"C\"\r\n");
  PlotCommands commands;
  std::string error;
  EXPECT_TRUE(read_plot_file(dir.file("full.plt"), &commands, &error)) << error;
  PlotCommands more;
  EXPECT_FALSE(read_plot_file(dir.file("more.plt"), &more, &error));
  const long last = static_cast<long>(PLOT_MAX_TEXT_CHARS / 4000) + 4;
  EXPECT_EQ(error, dir.file("more.plt") + ":" + std::to_string(last) + ": more than 262144 characters of text in the file");
}

TEST(PlotFileReader, SaysWhyAFileCannotBeRead) {
  TempDir dir;
  dir.make_dir("folder.plt");
  struct Case {
    std::string name;
    const char* why;
  };
  const Case cases[] = {
      {dir.file("missing.plt"), "no such file"},
      {dir.file("folder.plt"), "not a regular file"},
  };
  for (const Case& c : cases) {
    PlotCommands commands;
    std::string error;
    EXPECT_FALSE(read_plot_file(c.name, &commands, &error));
    EXPECT_EQ(error, c.name + ": " + c.why);
  }
}

}  // namespace
}  // namespace penplot
