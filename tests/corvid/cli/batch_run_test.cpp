// corvid without a screen: --plot writes the bytes that Plot writes in the
// program for the same save file, and what cannot be read or written ends
// with a message, status 2 and no output file.
#include "corvid/cli/batch_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/corvid/largest_xy_chart.h"
#include "corvid/charts/legend_key.h"
#include "corvid/cli/picture_sink.h"
#include "corvid/commands/plot_command.h"
#include "corvid/commands/xtract_command.h"
#include "corvid/data/save_file.h"
#include "corvid/state/chart_state.h"
#include "penplot/picture/plot_picture.h"
#include "penplot/plot_file/plot_file_reader.h"
#include "tests/support/golden_file.h"
#include "tests/support/headless_driver.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::Headless;
using corvid_test::TempDir;

struct Batch {
  int status;
  std::string messages;
  std::string out;  // what -o - wrote
};

Batch run(const std::vector<std::string>& args) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* messages = open_memstream(&text, &size);
  corvid::CommandLine command = corvid::parse_command_line(args);
  EXPECT_TRUE(command.mode == corvid::RunMode::Plot || command.mode == corvid::RunMode::Export ||
              command.mode == corvid::RunMode::SaveCsv)
      << command.error;
  char* out_text = nullptr;
  size_t out_size = 0;
  std::FILE* out = open_memstream(&out_text, &out_size);
  Batch b{corvid::run_batch(command, messages, &penplot::make_picture, out), "", ""};
  std::fclose(messages);
  std::fclose(out);
  b.messages.assign(text, size);
  b.out.assign(out_text, out_size);
  std::free(text);
  std::free(out_text);
  return b;
}

void write_state(corvid::ChartState& state, const TempDir& dir, const std::string& name) {
  platform::DosFileWriter file;
  ASSERT_TRUE(file.open(dir.file(name)));
  corvid::write_save_file(file, state);
  ASSERT_TRUE(file.commit());
}

void text_set(corvid::ChartState& state, int set, std::vector<std::pair<const char*, double>> points) {
  corvid::DataSet& ds = state.data_sets[set];
  ds.kind = corvid::KIND_TEXT_NUMERIC;
  ds.count = static_cast<int16_t>(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    corvid::copy_text(ds.points[i].label, sizeof ds.points[i].label, points[i].first);
    ds.points[i].y = points[i].second;
  }
}

// The two sets the end-to-end chart test types at the keyboard.
void typed_sets(corvid::ChartState& state, int16_t type) {
  corvid::init_chart_state(state);
  text_set(state, 0, {{"Jan", 4}, {"Feb", 7}, {"Mar", 5}});
  text_set(state, 1, {{"Feb", 6}, {"Apr", 3}});
  state.settings.graph_type = type;
}

// Xtract of the save file, then Plot, in the program; the plot file's bytes.
std::string plot_in_program(const TempDir& dir, bool notice) {
  Headless h;
  h.keys("chart.SAV\rui.PLT\r");
  if (notice) h.keys(" ");  // the pie chart's notice waits for a key
  EXPECT_EQ(h.run([](corvid::ChartState& state) {
    corvid::xtract_command(state);
    corvid::plot_command(state);
  }),
            Headless::Ended::Quit);
  return dir.read("ui.PLT");
}

// The charts both batch outputs are checked on: the golden ones, the
// largest, and two without data (the pie chart's ends on a notice).
const struct ChartCase {
  const char* name;
  std::function<void(corvid::ChartState&)> fill;
  const char* golden;  // the chart's golden plot file, if it has one
  bool notice;
} CHARTS[] = {
    {"bar", [](corvid::ChartState& state) { typed_sets(state, corvid::GRAPH_BAR); }, "e2e/fixtures/chart_types/bar.plt", false},
    {"stacked", [](corvid::ChartState& state) { typed_sets(state, corvid::GRAPH_STACKED_BAR); }, "e2e/fixtures/chart_types/stacked.plt", false},
    {"line", [](corvid::ChartState& state) { typed_sets(state, corvid::GRAPH_LINE); }, "e2e/fixtures/chart_types/line.plt", false},
    {"pie", [](corvid::ChartState& state) { typed_sets(state, corvid::GRAPH_PIE); }, "e2e/fixtures/chart_types/pie.plt", false},
    {"largest xy", [](corvid::ChartState& state) { bench_charts::fill_largest_chart(state); }, nullptr, false},
};

// A chart that would show a notice in its place is refused with the
// notice's text, whatever the output, and nothing is written.
TEST(BatchRun, NoPictureOfAFailure) {
  const struct {
    const char* name;
    std::function<void(corvid::ChartState&)> fill;
    const char* notice;
  } cases[] = {
      {"pie without data", [](corvid::ChartState& state) {
         corvid::init_chart_state(state);
         state.settings.graph_type = corvid::GRAPH_PIE;
       },
       "No data available in Data Set A..."},
      {"xy without data", [](corvid::ChartState& state) { corvid::init_chart_state(state); }, "No data available for this type of graph..."},
      {"line of Numeric-Numeric data", [](corvid::ChartState& state) {
         corvid::init_chart_state(state);
         state.data_sets[0].kind = corvid::KIND_NUMERIC_NUMERIC;
         state.data_sets[0].count = 2;
         state.settings.graph_type = corvid::GRAPH_LINE;
       },
       "No data available for this type of graph..."},
      {"pie adding up to zero", [](corvid::ChartState& state) {
         typed_sets(state, corvid::GRAPH_PIE);
         for (int i = 0; i < 3; ++i) state.data_sets[0].points[i].y = 0;
       },
       "Data Set A adds up to zero..."},
  };
  corvid::ChartState state;
  for (const auto& c : cases) {
    TempDir dir(true);
    c.fill(state);
    write_state(state, dir, "chart.SAV");
    const int before = dir.entries();
    for (std::vector<std::string> args : {std::vector<std::string>{"--plot", "chart.SAV", "-o", "x.PLT"},
                                          {"--plot", "chart.SAV", "-o", "-"},
                                          {"--export", "chart.SAV", "-o", "x.svg"}}) {
      Batch b = run(args);
      EXPECT_EQ(b.status, corvid::BATCH_FAILED) << c.name;
      EXPECT_EQ(b.messages, std::string("corvid: chart.SAV: ") + c.notice + "\n") << c.name;
      EXPECT_EQ(dir.entries(), before) << c.name << ": a file was written";
    }
  }
  // A CSV file whose chart cannot be drawn writes no save file either.
  TempDir dir(true);
  dir.write("n.csv", "1,2\n2,3\n");
  Batch b = run({"--csv", "n.csv", "--kind", "numeric", "--type", "line", "-o", "n.SAV"});
  EXPECT_EQ(b.status, corvid::BATCH_FAILED);
  EXPECT_EQ(b.messages, "corvid: n.csv: No data available for this type of graph...\n");
  EXPECT_FALSE(dir.exists("n.SAV"));
}

TEST(BatchRun, PlotWritesWhatPlotWritesInTheProgram) {
  corvid::ChartState state;
  for (const ChartCase& c : CHARTS) {
    TempDir dir(true);
    c.fill(state);
    write_state(state, dir, "chart.SAV");
    // Both start from the program's state at start, whatever was before.
    corvid::init_chart_state(state);
    std::string ui = plot_in_program(dir, c.notice);
    ASSERT_FALSE(ui.empty()) << c.name;
    corvid::init_chart_state(state);
    Batch b = run({"--plot", "chart.SAV", "-o", "batch.PLT"});
    EXPECT_EQ(b.status, 0) << c.name << ": " << b.messages;
    EXPECT_EQ(b.messages, "") << c.name;
    EXPECT_EQ(dir.read("batch.PLT"), ui) << c.name;
    if (c.golden) {
      EXPECT_EQ(dir.read("batch.PLT"), corvid_test::read_fixture(c.golden)) << c.name;
    }
    // Without -o the plot file is named after the save file.
    EXPECT_EQ(run({"--plot", "chart.SAV"}).status, 0);
    EXPECT_EQ(dir.read("chart.PLT"), ui) << c.name;
    // -o - writes the same bytes to standard output.
    Batch piped = run({"--plot", "chart.SAV", "-o", "-"});
    EXPECT_EQ(piped.status, 0) << c.name << ": " << piped.messages;
    EXPECT_TRUE(piped.out == ui) << c.name << ": standard output is not the plot file";
  }
}

// penplot's own path: the plot file read, then the picture made of it.
std::string penplot_picture(const std::string& plot_file, penplot::PictureFormat format) {
  penplot::PlotCommands commands;
  std::string error, bytes;
  EXPECT_TRUE(penplot::read_plot_file(plot_file, &commands, &error)) << error;
  penplot::PictureOptions options;
  options.format = format;
  options.dpi = 100;
  penplot::PictureReport report;
  EXPECT_TRUE(penplot::make_picture(commands, options, &bytes, &report, &error)) << error;
  return bytes;
}

// cairo numbers its SVG surfaces through the whole process; the two pictures
// made here in one process differ in that number alone.
std::string without_surface_number(std::string svg) {
  return std::regex_replace(svg, std::regex("id=\"surface[0-9]+\""), "id=\"surface\"");
}

TEST(BatchRun, ExportDrawsThePicturePenplotMakesOfThePlotFile) {
  corvid::ChartState state;
  for (const ChartCase& c : CHARTS) {
    TempDir dir(true);
    c.fill(state);
    write_state(state, dir, "chart.SAV");
    corvid::init_chart_state(state);
    ASSERT_EQ(run({"--plot", "chart.SAV", "-o", "chart.PLT"}).status, 0) << c.name;
    for (const char* name : {"chart.svg", "chart.png"}) {
      penplot::PictureFormat format;
      ASSERT_TRUE(penplot::format_of_file(name, &format));
      corvid::init_chart_state(state);
      Batch b = run({"--export", "chart.SAV", "-o", name, "--dpi", "100"});
      EXPECT_EQ(b.status, 0) << c.name << ": " << b.messages;
      EXPECT_EQ(b.messages, "") << c.name;
      std::string exported = dir.read(name), drawn = penplot_picture(dir.file("chart.PLT"), format);
      EXPECT_FALSE(exported.empty()) << c.name << " " << name;
      if (format == penplot::PictureFormat::SVG) {
        exported = without_surface_number(exported);
        drawn = without_surface_number(drawn);
      }
      EXPECT_TRUE(exported == drawn)
          << c.name << ": " << name << " is not penplot's picture of the plot file";
    }
  }
}

// A chart whose numbers fall between the plot file's thousandths: the
// picture must be made of the rounded numbers, not the exact ones.
TEST(BatchRun, ExportRoundsAsThePlotFileWrites) {
  penplot::PlotCommands commands;
  corvid::PictureSink sink(&commands);
  sink.plot_pen(1.23449, 2.0005, corvid::PEN_MOVE);
  sink.plot_pen(-0.0004, 7.9996, corvid::PEN_DRAW);
  sink.plot_text(0.1234, 0.5678, 90.00049, "A");
  ASSERT_EQ(sink.refusal(), "");
  penplot::PlotCommands read;
  std::string why;
  for (const char* line : {"MA 1.234 2.001", "PA -0.000 8.000", "PS 0.123 0.568 0.100 90.000 \"A\""})
    ASSERT_TRUE(penplot::parse_plot_line(line, &read, &why)) << why;
  ASSERT_EQ(commands.size(), read.size());
  for (size_t i = 0; i < read.size(); ++i) {
    const penplot::PlotCommand &a = commands.list()[i], &b = read.list()[i];
    EXPECT_EQ(a.command, b.command) << i;
    // Bit for bit, the sign of a rounded zero too.
    EXPECT_EQ(std::memcmp(&a.x, &b.x, sizeof a.x), 0) << i << ": " << a.x << " " << b.x;
    EXPECT_EQ(std::memcmp(&a.y, &b.y, sizeof a.y), 0) << i << ": " << a.y << " " << b.y;
    EXPECT_EQ(a.height(), b.height()) << i;
    EXPECT_EQ(a.angle(), b.angle()) << i;
    EXPECT_EQ(a.text(), b.text()) << i;
  }
  // What penplot would refuse in a plot file stops the drawing.
  sink.plot_pen(20000, 1, corvid::PEN_DRAW);
  sink.plot_pen(1, 1, corvid::PEN_DRAW);
  EXPECT_EQ(sink.refusal(), "a coordinate beyond 10000 inches: 20000.000");
  EXPECT_EQ(commands.size(), read.size());
}

TEST(BatchRun, ExportWarnsOfWhatTheFontsLack) {
  corvid::ChartState state;
  const struct {
    const char* symbol_set;
    const char* label;
    std::string messages;
  } cases[] = {
      {"set2.sym", "Jan", ""},
      {"OWN.SYM", "Jan",
       "corvid: c.svg: warning: symbol set \"OWN.SYM\" has no font of its own; lettering in futural\n"},
      // Every code page 437 character has a drawing: a block is no fault.
      {"set1.sym", "J\xdbn", ""},
  };
  for (const auto& c : cases) {
    TempDir dir(true);
    typed_sets(state, corvid::GRAPH_BAR);
    corvid::copy_text(state.settings.symbol_set, sizeof state.settings.symbol_set, c.symbol_set);
    corvid::copy_text(state.data_sets[0].points[0].label, sizeof state.data_sets[0].points[0].label, c.label);
    write_state(state, dir, "c.SAV");
    Batch b = run({"--export", "c.SAV", "-o", "c.svg"});
    EXPECT_EQ(b.status, 0) << c.symbol_set;
    EXPECT_EQ(b.messages, c.messages) << c.symbol_set;
    EXPECT_TRUE(dir.exists("c.svg")) << c.symbol_set;
  }
}

TEST(BatchRun, CsvToPlotAndToSaveFile) {
  corvid::ChartState state;
  TempDir dir(true);
  dir.write("sales.csv", "Month,North,South\r\nJan,4,6\r\nFeb,7,\r\nMar,5,3\r\n");
  Batch b = run({"--csv", "sales.csv", "-o", "sales.SAV"});
  ASSERT_EQ(b.status, 0) << b.messages;
  // The save file holds what the program would hold after the import.
  corvid::init_chart_state(state);
  ASSERT_EQ(corvid::restore_save_file(dir.file("sales.SAV"), state),
            corvid::SaveFileRestore::Restored);
  EXPECT_EQ(state.settings.graph_type, corvid::GRAPH_BAR);
  EXPECT_EQ(state.data_sets[0].count, 3);
  EXPECT_EQ(state.data_sets[1].count, 2);
  EXPECT_STREQ(state.data_sets[1].legend_title, "South");
  EXPECT_STREQ(state.data_sets[1].points[1].label, "Mar");

  // The plot file of the CSV is the plot file of that save file, as a pie.
  ASSERT_EQ(run({"--csv", "sales.csv", "--type", "pie", "--plot", "-o", "csv.PLT"}).status, 0);
  state.settings.graph_type = corvid::GRAPH_PIE;
  write_state(state, dir, "pie.SAV");
  ASSERT_EQ(run({"--plot", "pie.SAV"}).status, 0);
  EXPECT_EQ(dir.read("csv.PLT"), dir.read("pie.PLT"));
  EXPECT_FALSE(dir.read("csv.PLT").empty());
}

// The key the legend draws before the set's title: a short line (a move
// and one draw across, KEY_LINE_LENGTH long) or a symbol.
bool legend_key_is_a_line(const std::string& plot, const std::string& title) {
  std::vector<std::string> lines;
  std::istringstream in(plot);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  const std::string key_title = " \"" + title + "\"";
  for (size_t i = 2; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind("PS ", 0) != 0 || l.size() < key_title.size() ||
        l.compare(l.size() - key_title.size(), key_title.size(), key_title) != 0)
      continue;
    double mx, my, dx, dy;
    return std::sscanf(lines[i - 2].c_str(), "MA %lf %lf", &mx, &my) == 2 &&
           std::sscanf(lines[i - 1].c_str(), "PA %lf %lf", &dx, &dy) == 2 && my == dy &&
           std::fabs(dx - mx - corvid::KEY_LINE_LENGTH) < 1e-9;
  }
  return false;
}

// A series longer than the screens hold is drawn as its line, symbols
// covering each other being no picture of it; the legend shows the line,
// as it does for any set drawn as lines alone, and two such lines differ
// in their patterns as in a monochrome picture. A scatter (X out of order)
// is drawn as its points alone. --draw says otherwise.
TEST(BatchRun, ALongSeriesIsDrawnAsItsLineAndTheLegendShowsWhatIsDrawn) {
  TempDir dir(true);
  std::string rows = "x,level\n";
  for (int i = 0; i < 150; ++i) rows += std::to_string(i) + "," + std::to_string(i % 12) + "\n";
  dir.write("long.csv", rows);
  dir.write("short.csv", "x,level\n1,4\n2,6\n3,5\n");
  for (const char* draw : {"", "A=lines", "A=both"}) {
    std::vector<std::string> args = {"--csv", "long.csv", "--plot", "-o", std::string(draw[0] ? draw + 2 : "own") + ".PLT"};
    if (draw[0]) args.insert(args.end(), {"--draw", draw});
    ASSERT_EQ(run(args).status, 0) << draw;
  }
  EXPECT_EQ(dir.read("own.PLT"), dir.read("lines.PLT"));
  EXPECT_NE(dir.read("own.PLT"), dir.read("both.PLT"));
  EXPECT_TRUE(legend_key_is_a_line(dir.read("own.PLT"), "level"));
  EXPECT_FALSE(legend_key_is_a_line(dir.read("both.PLT"), "level"));

  std::string two = "x,low,high\n", scatter = "x,y\n";
  for (int i = 0; i < 150; ++i) {
    two += std::to_string(i) + "," + std::to_string(i % 12) + "," + std::to_string(20 + i % 7) + "\n";
    scatter += std::to_string((i * 37) % 150) + "," + std::to_string(i % 12) + "\n";
  }
  dir.write("two.csv", two);
  dir.write("scatter.csv", scatter);
  ASSERT_EQ(run({"--csv", "two.csv", "--plot", "-o", "two.PLT"}).status, 0);
  ASSERT_EQ(run({"--csv", "two.csv", "--monochrome", "--plot", "-o", "two_mono.PLT"}).status, 0);
  ASSERT_EQ(run({"--csv", "two.csv", "--draw", "B=solid", "--plot", "-o", "two_solid.PLT"}).status, 0);
  EXPECT_EQ(dir.read("two.PLT"), dir.read("two_mono.PLT"));
  EXPECT_NE(dir.read("two.PLT"), dir.read("two_solid.PLT")) << "B is dashed, not solid as A";
  ASSERT_EQ(run({"--csv", "scatter.csv", "--plot", "-o", "scatter.PLT"}).status, 0);
  ASSERT_EQ(run({"--csv", "scatter.csv", "--draw", "A=symbols", "--plot", "-o", "symbols.PLT"}).status, 0);
  EXPECT_EQ(dir.read("scatter.PLT"), dir.read("symbols.PLT"));

  // A short set keeps its symbols, and its legend the symbol; asked for
  // lines, the legend shows the line.
  ASSERT_EQ(run({"--csv", "short.csv", "--plot", "-o", "short.PLT"}).status, 0);
  ASSERT_EQ(run({"--csv", "short.csv", "--draw", "A=lines", "--plot", "-o", "short_lines.PLT"}).status, 0);
  EXPECT_FALSE(legend_key_is_a_line(dir.read("short.PLT"), "level"));
  EXPECT_TRUE(legend_key_is_a_line(dir.read("short_lines.PLT"), "level"));
}

TEST(BatchRun, ChartOptionsOverTheFilesState) {
  corvid::ChartState state;
  TempDir dir(true);
  // Dates label the X axis in whole years; an option given says otherwise.
  dir.write("t.csv", "day,v\n1990-01-01,1\n2004-06-30,2\n2009-12-31,3\n");
  ASSERT_EQ(run({"--csv", "t.csv", "-o", "years.SAV"}).status, 0);
  ASSERT_EQ(run({"--csv", "t.csv", "--x-digits", "3", "--x-step", "auto", "--title", "T", "-o", "own.SAV"}).status, 0);
  corvid::init_chart_state(state);
  ASSERT_EQ(corvid::restore_save_file(dir.file("years.SAV"), state), corvid::SaveFileRestore::Restored);
  EXPECT_EQ(state.settings.graph_type, corvid::GRAPH_XY);
  EXPECT_EQ(state.settings.x_axis.digits, 0);
  EXPECT_EQ(state.settings.x_axis.spacing, 2);
  corvid::init_chart_state(state);
  ASSERT_EQ(corvid::restore_save_file(dir.file("own.SAV"), state), corvid::SaveFileRestore::Restored);
  EXPECT_EQ(state.settings.x_axis.digits, 3);
  EXPECT_EQ(state.settings.x_axis.spacing, corvid::AUTO_SPACING);
  EXPECT_STREQ(state.settings.graph_title, "T");

  // Over a save file: its own title replaced, the rest kept.
  typed_sets(state, corvid::GRAPH_BAR);
  corvid::copy_text(state.settings.graph_title, sizeof state.settings.graph_title, "Old title");
  write_state(state, dir, "chart.SAV");
  Batch b = run({"--plot", "chart.SAV", "-o", "-", "--title", "New title", "--legend", "A=North"});
  ASSERT_EQ(b.status, 0) << b.messages;
  EXPECT_EQ(b.out.find("Old title"), std::string::npos);
  EXPECT_NE(b.out.find("\"New title\""), std::string::npos);
  EXPECT_NE(b.out.find("\"North\""), std::string::npos);
}

// Titles and legends longer than the screens take: whole in the plot file
// and the picture, cut in a save file with what was left out said.
TEST(BatchRun, LongTitlesAreDrawnWholeAndCutInASaveFile) {
  TempDir dir(true);
  dir.write("sales.csv", "Month,North,South\r\nJan,4,6\r\nFeb,7,\r\nMar,5,3\r\n");
  const std::string title = "Monthly sales of the northern and southern regions, 2024";  // 56
  const std::string legend = "North: shops and the market stalls";                       // 34
  const std::vector<std::string> options = {"--title", title, "--legend", "A=" + legend, "--y-title",
                                            "Thousands of pounds sterling"};
  std::vector<std::string> args = {"--csv", "sales.csv", "--plot", "-o", "-"};
  args.insert(args.end(), options.begin(), options.end());
  Batch plot = run(args);
  ASSERT_EQ(plot.status, 0) << plot.messages;
  EXPECT_EQ(plot.messages, "");
  for (const std::string& text : {title, legend, std::string("Thousands of pounds sterling")})
    EXPECT_NE(plot.out.find("\"" + text + "\""), std::string::npos) << text;

  args = {"--csv", "sales.csv", "--export", "-o", "long.svg"};
  args.insert(args.end(), options.begin(), options.end());
  ASSERT_EQ(run(args).status, 0);
  EXPECT_NE(dir.read("long.svg").find(">" + title + "</text>"), std::string::npos);

  args = {"--csv", "sales.csv", "-o", "long.SAV"};
  args.insert(args.end(), options.begin(), options.end());
  Batch save = run(args);
  ASSERT_EQ(save.status, 0) << save.messages;
  EXPECT_EQ(save.messages,
            "corvid: long.SAV: warning: --title keeps 34 characters on the screens and in a save file; left out: "
            "\"southern regions, 2024\"\n"
            "corvid: long.SAV: warning: --y-title keeps 22 characters on the screens and in a save file; left out: "
            "\"erling\"\n"
            "corvid: long.SAV: warning: --legend A keeps 24 characters on the screens and in a save file; left "
            "out: \"ket stalls\"\n");
  corvid::ChartState state;
  ASSERT_EQ(corvid::restore_save_file(dir.file("long.SAV"), state), corvid::SaveFileRestore::Restored);
  EXPECT_STREQ(state.settings.graph_title, title.substr(0, 34).c_str());
  EXPECT_STREQ(state.settings.y_axis.title, "Thousands of pounds st");
  EXPECT_STREQ(state.data_sets[0].legend_title, legend.substr(0, 24).c_str());
}

TEST(BatchRun, CrowdedLabelsAreSaidOnceAndDrawnAllTheSame) {
  corvid::ChartState state;
  const std::string warning =
      "corvid: chart.SAV: warning: the labels print over each other; a longer --x-length, or fewer points with "
      "--every or --bin, gives them room\n";
  const struct {
    const char* what;
    int16_t type;
    int points;
    const char* label;
    std::vector<std::string> options;
    bool crowded;
  } cases[] = {
      {"bar: 20 labels of 12 characters in 6 inches", corvid::GRAPH_BAR, 20, "Massachusett", {}, true},
      {"bar: the same in 30 inches", corvid::GRAPH_BAR, 20, "Massachusett", {"--x-length", "30"}, false},
      {"line: 12 short labels", corvid::GRAPH_LINE, 12, "Jan", {}, false},
      {"pie: 30 slices", corvid::GRAPH_PIE, 30, "Slice", {}, true},
      {"pie: 4 slices", corvid::GRAPH_PIE, 4, "Slice", {}, false},
  };
  for (const auto& c : cases) {
    TempDir dir(true);
    corvid::init_chart_state(state);
    corvid::DataSet& a = state.data_sets[0];
    a.kind = corvid::KIND_TEXT_NUMERIC;
    a.count = static_cast<int16_t>(c.points);
    for (int i = 0; i < c.points; ++i) {
      std::string label = std::string(c.label).substr(0, std::strlen(c.label) - 2) + std::to_string(10 + i);
      corvid::copy_text(a.points[i].label, sizeof a.points[i].label, label.c_str());
      a.points[i].y = 1 + i % 3;
    }
    state.settings.graph_type = c.type;
    write_state(state, dir, "chart.SAV");
    std::vector<std::string> args = {"--plot", "chart.SAV", "-o", "c.PLT"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    Batch b = run(args);
    EXPECT_EQ(b.status, 0) << c.what;
    EXPECT_EQ(b.messages, c.crowded ? warning : "") << c.what;
    // The drawing is Plot's in the program, warning or not.
    if (c.options.empty()) {
      EXPECT_EQ(dir.read("c.PLT"), plot_in_program(dir, false)) << c.what;
    }
  }
}

TEST(BatchRun, WhatCannotBeReadOrWrittenLeavesNoFile) {
  corvid::ChartState state;
  TempDir dir(true);
  dir.write("bad.SAV", "\"XX\" \"\"\n");
  dir.write("bad.csv", "Month,Sales\nJan,ten\n");
  dir.write("wide.csv", "1,2,3,4,5,6,7\n");
  dir.write("big.SAV", std::string((1 << 20) + 1, ' '));
  dir.make_dir("out.PLT");
  dir.make_dir("out.png");
  typed_sets(state, corvid::GRAPH_BAR);
  write_state(state, dir, "good.SAV");
  const int before = dir.entries();
  const struct {
    std::vector<std::string> args;
    int status;
    std::string messages;
  } cases[] = {
      {{"--plot", "missing.SAV", "-o", "x.PLT"}, 2,
       "corvid: missing.SAV: can't open save file: no such file\n"},
      {{"--plot", "bad.SAV", "-o", "x.PLT"}, 2, "corvid: bad.SAV: invalid save file\n"},
      {{"--plot", "big.SAV", "-o", "x.PLT"}, 2,
       "corvid: big.SAV: can't open save file: too large: more than 1048576 bytes\n"},
      {{"--plot", "out.PLT", "-o", "x.PLT"}, 2, "corvid: out.PLT: can't open save file: is a folder\n"},
      {{"--plot", "good.SAV", "-o", "no/such/dir/x.PLT"}, 1,
       "corvid: no/such/dir/x.PLT: can't open plot file: no such folder\n"},
      {{"--plot", "good.SAV", "-o", "out.PLT"}, 1, "corvid: out.PLT: can't open plot file: is a folder\n"},
      {{"--export", "missing.SAV", "-o", "x.svg"}, 2,
       "corvid: missing.SAV: can't open save file: no such file\n"},
      {{"--export", "bad.SAV", "-o", "x.png"}, 2, "corvid: bad.SAV: invalid save file\n"},
      {{"--export", "good.SAV", "-o", "no/such/dir/x.pdf"}, 1,
       "corvid: no/such/dir/x.pdf: can't open picture file: no such folder\n"},
      {{"--export", "good.SAV", "-o", "out.png"}, 1, "corvid: out.png: can't open picture file: is a folder\n"},
      {{"--csv", "bad.csv", "--export", "-o", "x.svg"}, 2,
       "corvid: bad.csv: row 2, column 2: \"ten\" is not a number\n"},
      {{"--csv", "missing.csv", "--plot", "-o", "x.PLT"}, 2,
       "corvid: missing.csv: can't open CSV file: no such file\n"},
      {{"--csv", "out.png", "--plot", "-o", "x.PLT"}, 2, "corvid: out.png: can't open CSV file: is a folder\n"},
      {{"--csv", "bad.csv", "--plot", "-o", "x.PLT"}, 2,
       "corvid: bad.csv: row 2, column 2: \"ten\" is not a number\n"},
      {{"--csv", "bad.csv", "-o", "x.SAV"}, 2, "corvid: bad.csv: row 2, column 2: \"ten\" is not a number\n"},
      {{"--csv", "wide.csv", "-o", "no/x.SAV"}, 1,
       "corvid: wide.csv: warning: the file has 6 columns of values; only the first 5 (data sets A to E) "
       "are kept\ncorvid: no/x.SAV: can't open save file: no such folder\n"},
  };
  for (const auto& c : cases) {
    Batch b = run(c.args);
    EXPECT_EQ(b.status, c.status) << c.messages;
    EXPECT_EQ(b.messages, c.messages);
    EXPECT_EQ(dir.entries(), before) << c.messages << ": a file was left";
  }
}

}  // namespace

namespace {

// The texts a plot file writes on the line under the X axis (category and
// date labels), and the places of its X ticks and vertical grid lines.
struct XAxisDrawn {
  std::vector<std::string> labels;
  std::vector<double> label_centres, ticks, grid;
};

XAxisDrawn x_axis_of(const std::string& plot) {
  XAxisDrawn d;
  std::istringstream lines(plot);
  std::string line, last;
  const std::regex text(R"re(PS ([0-9.]+) 1\.030 0\.100 0\.000 "(.+)"\r?)re");
  std::smatch m;
  while (std::getline(lines, line)) {
    double x, y, last_x, last_y;
    if (std::regex_match(line, m, text)) {
      d.labels.push_back(m[2]);
      d.label_centres.push_back(std::stod(m[1]) + 0.05 * static_cast<double>(m[2].length()));
    } else if (std::sscanf(line.c_str(), "PA %lf %lf", &x, &y) == 2) {
      const bool after_move = std::sscanf(last.c_str(), "MA %lf %lf", &last_x, &last_y) == 2;
      if (after_move || std::sscanf(last.c_str(), "PA %lf %lf", &last_x, &last_y) == 2) {
        if (x == last_x && last_y == 1.25 && y == 1.19) d.ticks.push_back(x);
        if (x == last_x && last_y == 1.25 && y == 7.25 && after_move) d.grid.push_back(x);
        // The frame's right side, which its top follows, is no grid line.
        if (!after_move && x == 1.5 && y == 7.25 && last_y == 7.25 && !d.grid.empty()) d.grid.pop_back();
      }
    }
    last = line;
  }
  return d;
}

TEST(BatchRun, DatesOfACsvFileAreLabelledInTheirUnitAndTickedOnTheCalendar) {
  TempDir dir(true);
  const char* const fixtures[] = {"category_monthly.csv", "category_quarter_ends.csv", "category_yearly.csv",
                                  "category_daily_day_first.csv"};
  for (const char* f : fixtures) dir.write(f, corvid_test::read_fixture(std::string("corvid/data/fixtures/") + f));
  // Three months and thirty years of dates, for XY graphs.
  dir.write("quarter.csv", "day,v\n2020-01-01,1\n2020-02-14,3\n2020-03-31,2\n");
  dir.write("decades.csv", "year,v\n1990-01-01,1\n2004-07-01,3\n2020-01-01,2\n");
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> labels;  // of the X axis, or the pie's
  } cases[] = {
      {{"--csv", "category_monthly.csv", "--type", "stacked"},
       {"Jan 2021", "Feb 2021", "Mar 2021", "Apr 2021", "May 2021", "Jun 2021"}},
      {{"--csv", "category_quarter_ends.csv", "--type", "line"},
       {"Q1 2019", "Q2 2019", "Q3 2019", "Q4 2019", "Q1 2020", "Q2 2020"}},
      {{"--csv", "category_yearly.csv", "--type", "bar"}, {"2001", "2002", "2003", "2004"}},
      {{"--csv", "category_daily_day_first.csv", "--type", "bar"},
       {"12 Jan 2021", "13 Jan 2021", "14 Jan 2021", "15 Jan 2021"}},
      {{"--csv", "quarter.csv", "--grid", "vertical"}, {"Jan 2020", "Feb 2020", "Mar 2020", "Apr 2020"}},
      {{"--csv", "decades.csv", "--grid", "both"}, {"1990", "1995", "2000", "2005", "2010", "2015", "2020"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--plot", "-o", "-"});
    Batch b = run(args);
    ASSERT_EQ(b.status, 0) << c.args[1] << ": " << b.messages;
    const XAxisDrawn d = x_axis_of(b.out);
    EXPECT_EQ(d.labels, c.labels) << c.args[1];
    ASSERT_EQ(d.ticks.size(), d.labels.size()) << c.args[1];
    for (size_t i = 0; i < d.labels.size(); ++i)
      EXPECT_NEAR(d.label_centres[i], d.ticks[i], 0.0015) << c.args[1] << ": " << d.labels[i] << " on its tick";
    if (c.args.size() > 2 && c.args[2] == "--grid") {
      EXPECT_EQ(d.grid, d.ticks) << c.args[1] << ": grid lines on ticks";
    }
  }

  // A pie's slices say the dates so too, and the screens get the labels
  // through the save file, cut to its label width as any other.
  Batch pie = run({"--csv", "category_daily_day_first.csv", "--type", "pie", "--plot", "-o", "-"});
  EXPECT_NE(pie.out.find("\"12 Jan 2021("), std::string::npos) << pie.out;
  ASSERT_EQ(run({"--csv", "category_monthly.csv", "--type", "stacked", "-o", "months.SAV"}).status, 0);
  corvid::ChartState state;
  corvid::init_chart_state(state);
  ASSERT_EQ(corvid::restore_save_file(dir.file("months.SAV"), state), corvid::SaveFileRestore::Restored);
  EXPECT_STREQ(state.data_sets[0].points[0].label, "Jan 2021");
  EXPECT_STREQ(state.data_sets[1].points[5].label, "Jun 2021");
}

}  // namespace
