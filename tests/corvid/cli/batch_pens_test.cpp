// The sets told apart from the command line: the plot file holds pens only
// when --pens asks, every stroke of it then in a named pen; a picture of
// --export is penplot's picture of that plot file, in colour or in black.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "corvid/cli/batch_run.h"
#include "penplot/picture/plot_picture.h"
#include "penplot/plot_file/plot_file_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::TempDir;

// run_batch of the arguments in the current folder: its status, and what it said.
int run(const std::vector<std::string>& args, std::string* said = nullptr) {
  // A command line that does not parse fails this check but does not stop the helper; run_batch is
  // still called.
  corvid::CommandLine command = corvid::parse_command_line(args);
  EXPECT_TRUE(command.mode == corvid::RunMode::Plot || command.mode == corvid::RunMode::Export) << command.error;
  char* text = nullptr;
  size_t size = 0;
  // The stream's buffer and size are only dependable after a flush or close, so messages is closed
  // before text is read. The buffer then belongs to the caller, who frees it whether or not said
  // was given.
  std::FILE* messages = open_memstream(&text, &size);
  const int status = corvid::run_batch(command, messages, &penplot::make_picture, stdout);
  std::fclose(messages);
  if (said) said->assign(text, size);
  std::free(text);
  return status;
}

// The plot file without its SP lines.
std::string without_pens(const std::string& plot_file) {
  std::string out;
  // Walks line by line with the line ends kept, so the rest stays byte for byte the same. A last
  // line without a newline runs to the end of the string. Only a line that begins with SP is
  // dropped, not one with those letters inside a text.
  for (std::size_t at = 0; at < plot_file.size();) {
    std::size_t end = plot_file.find('\n', at);
    end = end == std::string::npos ? plot_file.size() : end + 1;
    if (plot_file.compare(at, 3, "SP ") != 0) out.append(plot_file, at, end - at);
    at = end;
  }
  return out;
}

// Three sets of each kind of data, drawn as lines, symbols and both.
const char* const NUMBERS = "x,North,South,East\r\n1,2,6,4\r\n2,3,5,4.5\r\n3,5,4,2\r\n4,4,7,3\r\n";
const char* const LABELS = "month,Coal,Wind,Sun\r\nJan,5,2,1\r\nFeb,4,3,2\r\nMar,3,3,4\r\n";
// Only xy takes the numeric file; the other types draw the one whose first column is text.
const char* const TYPES[] = {"xy", "bar", "stacked", "line", "pie"};

TEST(BatchPens, APlotFileNamesPensOnlyWhenAskedAndThenBeforeEveryStroke) {
  TempDir dir(true);
  dir.write("numbers.csv", NUMBERS);
  dir.write("labels.csv", LABELS);
  for (const char* type : TYPES) {
    SCOPED_TRACE(type);
    const std::string csv = std::string(type) == std::string("xy") ? "numbers.csv" : "labels.csv";
    const std::vector<std::string> chart = {"--csv", csv, "--type", type, "--draw", "A=lines", "--draw",
                                            "B=symbols", "--draw", "C=both", "--plot"};
    // Each run gets its own copy of the chart's arguments, so the three files differ by the
    // appended options alone.
    auto with = [&](std::vector<std::string> more) {
      std::vector<std::string> args = chart;
      args.insert(args.end(), more.begin(), more.end());
      return args;
    };
    ASSERT_EQ(run(with({"-o", "plain.PLT"})), 0);
    ASSERT_EQ(run(with({"-o", "pens.PLT", "--pens"})), 0);
    ASSERT_EQ(run(with({"-o", "mono.PLT", "--monochrome"})), 0);
    const std::string plain = dir.read("plain.PLT"), pens = dir.read("pens.PLT"), mono = dir.read("mono.PLT");
    EXPECT_EQ(plain.find("SP "), std::string::npos);
    EXPECT_EQ(mono.find("SP "), std::string::npos);
    // --monochrome draws what --pens draws, without naming pens.
    EXPECT_EQ(without_pens(pens), mono);

    penplot::PlotCommands commands;
    std::string error;
    ASSERT_TRUE(penplot::read_plot_bytes(pens, "pens.PLT", &commands, &error)) << error;
    // Stays true once a pen has been named, as a pen holds until the next one. Moves are not
    // checked, since they leave no mark.
    bool named = false;
    std::vector<bool> used(8, false);
    for (const penplot::PlotCommand& c : commands.list()) {
      if (c.command == penplot::PenCommand::PEN) {
        named = true;
        // The bound keeps a higher pen number from writing past the eight flags.
        if (c.pen < 8) used[static_cast<std::size_t>(c.pen)] = true;
      }
      if (c.command == penplot::PenCommand::DRAW || c.command == penplot::PenCommand::TEXT) {
        EXPECT_TRUE(named) << "a stroke before any pen";
      }
    }
    // The frame's pen, and a pen a set: the pie draws set A alone.
    const bool pie = std::string(type) == "pie";
    // Pen 1 draws the frame and sets A, B and C take pens 2, 3 and 4. With three sets in each
    // file, pen 5 must stay unused.
    EXPECT_TRUE(used[1]);
    EXPECT_TRUE(used[2]);
    EXPECT_EQ(used[3], !pie);
    EXPECT_EQ(used[4], !pie);
    EXPECT_FALSE(used[5]);
  }
}

// Makes the expected picture by penplot's own route: read the plot file, take the format from the
// picture's name, draw. The 100 dpi must match the --dpi given to the export, or the two pictures
// would differ in size.
std::string penplot_picture(const std::string& plot_file, const char* name, const penplot::PenColours& colours) {
  penplot::PlotCommands commands;
  std::string error, bytes;
  EXPECT_TRUE(penplot::read_plot_file(plot_file, &commands, &error)) << error;
  penplot::PictureOptions options;
  EXPECT_TRUE(penplot::format_of_file(name, &options.format));
  options.dpi = 100;
  options.colours = colours;
  penplot::PictureReport report;
  EXPECT_TRUE(penplot::make_picture(commands, options, &bytes, &report, &error)) << error;
  return bytes;
}

TEST(BatchPens, AnExportIsPenplotsPictureOfThePlotFileInColourOrInBlack) {
  TempDir dir(true);
  dir.write("numbers.csv", NUMBERS);
  dir.write("labels.csv", LABELS);
  // Recolours pen 3, which is set B's, so the line chart with two sets shows the change.
  penplot::PenColours red;
  std::string why;
  ASSERT_TRUE(penplot::read_pen_colours("3=#d62728", &red, &why)) << why;
  const struct {
    const char* csv;
    const char* type;
    std::vector<std::string> style;
    const char* pen_colours;      // --pen-colours, the picture's alone
    penplot::PenColours colours;  // penplot's for the same picture
  } cases[] = {
      {"numbers.csv", "xy", {"--pens"}, nullptr, {}},
      {"labels.csv", "stacked", {"--pens"}, nullptr, {}},
      {"labels.csv", "line", {"--pens"}, "3=#d62728", red},
      {"numbers.csv", "xy", {"--monochrome"}, nullptr, penplot::PenColours::monochrome()},
      {"labels.csv", "bar", {"--pens", "--monochrome"}, nullptr, penplot::PenColours::monochrome()},
  };
  for (const auto& c : cases) {
    std::vector<std::string> chart = {"--csv", c.csv, "--type", c.type, "--draw", "A=lines", "--draw", "B=lines"};
    // The style goes to both the plot file and the export, since it decides which pens and
    // patterns are drawn. --pen-colours is added to the export only: a plot file holds pen
    // numbers, not colours. In the last case pens are named, yet the picture is expected in black.
    chart.insert(chart.end(), c.style.begin(), c.style.end());
    std::vector<std::string> plot = chart;
    plot.insert(plot.end(), {"--plot", "-o", "chart.PLT"});
    // Both pictures below are compared against this one file, so the case cannot go on without it.
    ASSERT_EQ(run(plot), 0) << c.type;
    for (const char* name : {"chart.png", "chart.svg"}) {
      std::vector<std::string> args = chart;
      if (c.pen_colours) args.insert(args.end(), {"--pen-colours", c.pen_colours});
      args.insert(args.end(), {"--export", "-o", name, "--dpi", "100"});
      std::string said;
      ASSERT_EQ(run(args, &said), 0) << c.type << ": " << said;
      // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of two whole
      // pictures.
      EXPECT_TRUE(dir.read(name) == penplot_picture(dir.file("chart.PLT"), name, c.colours))
          << c.type << " " << c.style.front() << ": " << name << " is not penplot's picture of the plot file";
    }
  }
}

}  // namespace
