// What each command line asks for, and the ones refused with a reason.
#include "corvid/cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using corvid::CsvKind;
using corvid::RunMode;

TEST(CommandLine, WhatTheArgumentsAskFor) {
  const struct {
    std::vector<std::string> args;
    RunMode mode;
    std::string save_file, csv_file, output;
    CsvKind kind;
    int16_t graph_type;
  } cases[] = {
      {{}, RunMode::Interactive, "", "", "", CsvKind::Detect, -1},
      {{"sales.SAV"}, RunMode::Interactive, "sales.SAV", "", "", CsvKind::Detect, -1},
      {{"--help"}, RunMode::Help, "", "", "", CsvKind::Detect, -1},
      {{"x.SAV", "-h", "--bogus"}, RunMode::Help, "", "", "", CsvKind::Detect, -1},
      {{"--version"}, RunMode::Version, "", "", "", CsvKind::Detect, -1},
      {{"--plot", "a.SAV"}, RunMode::Plot, "a.SAV", "", "", CsvKind::Detect, -1},
      {{"a.SAV", "--plot", "-o", "b.PLT"}, RunMode::Plot, "a.SAV", "", "b.PLT", CsvKind::Detect, -1},
      {{"--plot", "--output=b.PLT", "a.SAV"}, RunMode::Plot, "a.SAV", "", "b.PLT", CsvKind::Detect, -1},
      {{"--csv", "m.csv"}, RunMode::Interactive, "", "m.csv", "", CsvKind::Detect, -1},
      {{"--csv=m.csv", "--kind", "text", "-o", "m.SAV"}, RunMode::SaveCsv, "", "m.csv", "m.SAV",
       CsvKind::TextNumeric, -1},
      {{"--csv", "m.csv", "--plot", "--type", "stacked", "--kind=numeric"}, RunMode::Plot, "", "m.csv", "",
       CsvKind::NumericNumeric, corvid::GRAPH_STACKED_BAR},
      // A chart of labels reads the first column as labels.
      {{"--type=pie", "--csv", "m.csv"}, RunMode::Interactive, "", "m.csv", "", CsvKind::TextNumeric,
       corvid::GRAPH_PIE},
      {{"--", "-odd.SAV"}, RunMode::Interactive, "-odd.SAV", "", "", CsvKind::Detect, -1},
      {{"--export", "a.SAV", "-o", "a.svg"}, RunMode::Export, "a.SAV", "", "a.svg", CsvKind::Detect, -1},
      {{"-o", "A.PDF", "a.SAV", "--export"}, RunMode::Export, "a.SAV", "", "A.PDF", CsvKind::Detect, -1},
      {{"--csv", "m.csv", "--export", "--type", "bar", "-o", "m.png"}, RunMode::Export, "", "m.csv", "m.png",
       CsvKind::TextNumeric, corvid::GRAPH_BAR},
      {{"--csv", "m.csv", "--type", "xy", "--plot", "-o", "-"}, RunMode::Plot, "", "m.csv", "-", CsvKind::Detect,
       corvid::GRAPH_XY},
  };
  for (const auto& c : cases) {
    corvid::CommandLine got = corvid::parse_command_line(c.args);
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_EQ(got.mode, c.mode) << line << got.error;
    if (c.mode == RunMode::Help || c.mode == RunMode::Version) continue;
    EXPECT_EQ(got.save_file, c.save_file) << line;
    EXPECT_EQ(got.csv_file, c.csv_file) << line;
    EXPECT_EQ(got.output, c.output) << line;
    EXPECT_EQ(got.csv.kind, c.kind) << line;
    EXPECT_EQ(got.graph_type, c.graph_type) << line;
  }
}

TEST(CommandLine, RefusedWithTheReason) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x", "a.SAV"}, "unknown option -x"},
      {{"a.SAV", "b.SAV"}, "only one save file can be given"},
      {{"--plot"}, "--plot needs a save file or --csv"},
      {{"--plot", "a.SAV", "-o"}, "option -o needs a value"},
      {{"--csv"}, "option --csv needs a value"},
      {{"--csv", "m.csv", "a.SAV"}, "a save file and --csv cannot be given together"},
      {{"--csv", "m.csv", "--kind", "date"}, "--kind is text or numeric, not \"date\""},
      {{"--csv", "m.csv", "--type", "area"}, "--type is xy, bar, stacked, line or pie, not \"area\""},
      {{"a.SAV", "--type", "bar"}, "--kind and --type go with --csv"},
      {{"a.SAV", "-o", "b.PLT"}, "-o goes with --plot, --export or --csv"},
      {{"--export", "-o", "a.svg"}, "--export needs a save file or --csv"},
      {{"--export", "a.SAV"}, "--export needs -o OUT.svg, OUT.pdf or OUT.png"},
      {{"--export", "a.SAV", "-o", "a.PLT"}, "the picture's name \"a.PLT\" ends in none of .svg, .pdf and .png"},
      {{"--export", "--plot", "a.SAV", "-o", "a.svg"}, "--plot and --export cannot be given together"},
      {{"--export=svg", "a.SAV"}, "option --export takes no value"},
      {{"--plot", "a.SAV", "--dpi", "300"}, "--dpi goes with --export"},
      {{"--plot=yes", "a.SAV"}, "option --plot takes no value"},
      {{"--plot", "a.SAV", "-o", ""}, "option -o needs a file name"},
  };
  for (const auto& c : cases) {
    corvid::CommandLine got = corvid::parse_command_line(c.args);
    EXPECT_EQ(got.mode, RunMode::Refused) << c.error;
    EXPECT_EQ(got.error, c.error);
  }
}

TEST(CommandLine, TheResolutionOfAnExportedPng) {
  const struct {
    const char* dpi;
    double want;  // 0: refused
  } cases[] = {
      {"300", 300}, {"72.5", 72.5}, {"2400", 2400}, {"0", 0}, {"-5", 0}, {"2401", 0}, {"1e9", 0},
      {"inf", 0}, {"nan", 0}, {"300dpi", 0}, {"", 0},
  };
  for (const auto& c : cases) {
    corvid::CommandLine got = corvid::parse_command_line({"--export", "a.SAV", "-o", "a.png", "--dpi", c.dpi});
    if (c.want > 0) {
      EXPECT_EQ(got.mode, RunMode::Export) << c.dpi << ": " << got.error;
      EXPECT_EQ(got.dpi, c.want) << c.dpi;
    } else {
      EXPECT_EQ(got.mode, RunMode::Refused) << c.dpi;
      EXPECT_EQ(got.error, std::string("--dpi wants a number above 0 and up to 2400, not \"") + c.dpi + "\"");
    }
  }
}

TEST(CommandLine, ThePlotFileNamedAfterTheInput) {
  const struct {
    const char* input;
    const char* plot;
  } cases[] = {
      {"sales.SAV", "sales.PLT"}, {"dir.v2/sales", "dir.v2/sales.PLT"}, {"a.b.csv", "a.b.PLT"},
      {"C:\\DATA\\X.SAV", "C:\\DATA\\X.PLT"}, {".hidden", ".hidden.PLT"},
  };
  for (const auto& c : cases) EXPECT_EQ(corvid::default_plot_name(c.input), c.plot) << c.input;
}

}  // namespace
