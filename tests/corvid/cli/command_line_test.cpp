// What each command line asks for, and the ones refused with a reason.
#include "corvid/cli/command_line.h"

#include "corvid/charts/category_table.h"
#include "corvid/charts/chart_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using corvid::CsvKind;
using corvid::RunMode;

// Each row is one whole argument list with the values it should leave in the parsed command line.
// The mode follows from the switches: -o with neither --plot nor --export turns a CSV run into
// SaveCsv, while the same -o beside --plot only names the plot's output. Switches, values and file
// names may come in several orders, and long options take their value after = or as the next
// argument. After a bare --, a name starting with a dash is a file.
TEST(CommandLine, WhatTheArgumentsAskFor) {
  const struct {
    std::vector<std::string> args;
    RunMode mode;
    std::string save_file, csv_file, output;
    // Stays Detect unless --kind settles it or --type names a chart of labels: --type=pie gives
    // TextNumeric with no --kind, --type xy leaves Detect, and an explicit --kind=numeric holds
    // even beside --type stacked.
    CsvKind kind;
    // -1 stands for no --type given, so it must differ from each GRAPH_ value.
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
    // The rows carry no names, so the arguments are joined again to tell in a failure message
    // which command line went wrong.
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    // The parser's own error is added to the message, so a row refused by mistake shows the reason
    // at once.
    EXPECT_EQ(got.mode, c.mode) << line << got.error;
    // Help and Version win over whatever else was typed, so the other fields are left open for
    // them. The row "x.SAV -h --bogus" names a save file, and --bogus alone would be refused, yet
    // only the mode is held to the table.
    if (c.mode == RunMode::Help || c.mode == RunMode::Version) continue;
    EXPECT_EQ(got.save_file, c.save_file) << line;
    EXPECT_EQ(got.csv_file, c.csv_file) << line;
    EXPECT_EQ(got.output, c.output) << line;
    EXPECT_EQ(got.csv.kind, c.kind) << line;
    EXPECT_EQ(got.graph_type, c.graph_type) << line;
  }
}

// The messages are compared whole, so these rows also settle which complaint wins when several
// could apply. With --csv, a stray m.png or m.PLT and no -o is taken for a misplaced output and
// the message spells out the -o form; a stray a.SAV gets the general refusal. An empty value is
// told apart from a missing one: -o "" needs a file name, a trailing -o needs a value.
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
      {{"--csv", "m.csv", "--export", "m.png"},
       "m.png is no save file, as a CSV file is given; the output is named with -o (--export -o m.png)"},
      {{"--csv", "m.csv", "--plot", "m.PLT"},
       "m.PLT is no save file, as a CSV file is given; the output is named with -o (--plot -o m.PLT)"},
      {{"--csv", "m.csv", "--export", "a.SAV", "-o", "m.png"}, "a save file and --csv cannot be given together"},
      {{"--csv", "m.csv", "--kind", "date"}, "--kind is text or numeric, not \"date\""},
      {{"a.SAV", "--type", "bar"}, "--kind and --type go with --csv"},
      {{"a.SAV", "-o", "b.PLT"}, "-o goes with --plot, --export or --csv"},
      {{"--export", "-o", "a.svg"}, "--export needs a save file or --csv"},
      {{"--export", "a.SAV"}, "--export needs -o OUT.svg, OUT.pdf or OUT.png"},
      {{"--export", "a.SAV", "-o", "a.PLT"}, "the picture's name \"a.PLT\" ends in none of .svg, .pdf and .png"},
      {{"--export", "--plot", "a.SAV", "-o", "a.svg"}, "--plot and --export cannot be given together"},
      {{"--export=svg", "a.SAV"}, "option --export takes no value"},
      {{"--plot", "a.SAV", "--dpi", "300"}, "--dpi goes with --export"},
      {{"--plot", "a.SAV", "--size", "6x4"}, "--size and --lettering go with --export"},
      {{"a.SAV", "--lettering", "cells"}, "--size and --lettering go with --export"},
      {{"--export", "a.SAV", "-o", "a.svg", "--size", "6"}, "--size wants WxH in inches (6x4, 8.5x11), not \"6\""},
      {{"--export", "a.SAV", "-o", "a.svg", "--size", "6x0.5"},
       "--size \"6x0.5\": a side of less than 1 inch leaves the drawing no room within the margins"},
      {{"--export", "a.SAV", "-o", "a.svg", "--lettering", "tight"},
       "--lettering is cells or proportional, not \"tight\""},
      {{"--plot=yes", "a.SAV"}, "option --plot takes no value"},
      {{"--plot", "a.SAV", "-o", ""}, "option -o needs a file name"},
      {{"--csv", "m.csv", "-o", "m.SAV", "--monochrome"}, "--pens and --monochrome go with --plot, --export or the program's View"},
      {{"--csv", "m.csv", "-o", "m.SAV", "--pens"}, "--pens and --monochrome go with --plot, --export or the program's View"},
      {{"a.SAV", "--draw", "A=dashed"}, "--draw's patterns go with --plot, --export or --pens; the program's own setting is lines"},
      {{"--plot", "a.SAV", "--pens", "--pen-colours", "2=red"}, "--pen-colours goes with --pens and --export or the program's View"},
      {{"--export", "a.SAV", "-o", "a.svg", "--pen-colours", "2=red"}, "--pen-colours goes with --pens and --export or the program's View"},
      {{"a.SAV", "--pen-colours", "2=red"}, "--pen-colours goes with --pens and --export or the program's View"},
      {{"a.SAV", "--monochrome", "--pens", "--pen-colours", "2=red"}, "--monochrome draws every pen black; give it or --pen-colours"},
      {{"--export", "a.SAV", "-o", "a.svg", "--pens", "--monochrome", "--pen-colours", "2=red"},
       "--monochrome draws every pen black; give it or --pen-colours"},
      {{"--export", "a.SAV", "-o", "a.svg", "--pens", "--pen-colours", "2=rouge"},
       "--pen-colours: 'rouge' is no colour (#rgb, #rrggbb or one of black, white, grey, gray, silver, red, maroon, "
       "orange, yellow, olive, lime, green, teal, cyan, blue, navy, purple, magenta, brown, pink)"},
      {{"--plot", "a.SAV", "--pens=yes"}, "option --pens takes no value"},
  };
  for (const auto& c : cases) {
    corvid::CommandLine got = corvid::parse_command_line(c.args);
    // Both checks go on after a failure, so one run reports each row that is wrong; the expected
    // text serves as the row's name.
    EXPECT_EQ(got.mode, RunMode::Refused) << c.error;
    EXPECT_EQ(got.error, c.error);
  }
}

// Each chart option read as its Options screen reads the answer, then laid
// over a state.
TEST(CommandLine, ChartOptionsAsTheScreensTakeThem) {
  const struct {
    std::vector<std::string> args;
    // Each row looks at different fields of the state, so it brings its own predicate in place of
    // an expected value; the text in what names the row when the predicate fails.
    std::function<bool(const corvid::ChartState&)> holds;
    const char* what;
  } cases[] = {
      {{"--title", "Sales 1990"}, [](const corvid::ChartState& state) { return std::string(state.settings.graph_title) == "Sales 1990"; }, "title"},
      {{"--x-title=K\xC3\xB6ln"}, [](const corvid::ChartState& state) { return std::string(state.settings.x_axis.title) == "K\x94ln"; }, "UTF-8 to 437"},
      {{"--y-title", std::string(22, 'y')}, [](const corvid::ChartState& state) { return std::string(state.settings.y_axis.title) == std::string(22, 'y'); },
       "a Y title of 22"},
      {{"--x-length", "7.5in"}, [](const corvid::ChartState& state) { return state.settings.x_axis.length == 7.5; }, "a number and then letters"},
      {{"--y-length", "-1000"}, [](const corvid::ChartState& state) { return state.settings.y_axis.length == -1000; },
       "the longest axis, either way"},
      {{"--y-length", "4"}, [](const corvid::ChartState& state) { return state.settings.y_axis.length == 4; }, "y length"},
      {{"--x-min", "-2.5", "--x-max", "1e3"}, [](const corvid::ChartState& state) { return state.settings.x_axis.lower == -2.5 && state.settings.x_axis.upper == 1000; },
       "bounds"},
      {{"--y-min", "0", "--y-min", "auto"}, [](const corvid::ChartState& state) { return state.settings.y_axis.lower == corvid::AUTO_LOWER; }, "the last wins"},
      {{"--y-max", "AUTO", "--y-step", ""}, [](const corvid::ChartState& state) {
         // The bounds and the step have sentinel values for automatic scaling. The word auto is
         // read in either case, and an empty step means the same, whereas an empty --y-length is
         // refused because a length has no automatic value to fall back on.
         return state.settings.y_axis.upper == corvid::AUTO_UPPER && state.settings.y_axis.spacing == corvid::AUTO_SPACING;
       },
       "auto, or empty as the screen's Enter"},
      {{"--x-step", "0.25"}, [](const corvid::ChartState& state) { return state.settings.x_axis.spacing == 0.25; }, "step"},
      {{"--y-format", "Currency", "--y-digits", "3.9"}, [](const corvid::ChartState& state) {
         // The digits are cut and not rounded: "3.9" is read up to the period and gives 3. The
         // format's name matches whatever its case.
         return state.settings.y_axis.label_format == corvid::FORMAT_CURRENCY && state.settings.y_axis.digits == 3;
       },
       "format by name, digits as %d reads them"},
      {{"--x-format", "scientific", "--x-digits", "0"}, [](const corvid::ChartState& state) {
         // Zero digits is a real answer and must not be taken for a setting left out.
         return state.settings.x_axis.label_format == corvid::FORMAT_SCIENTIFIC && state.settings.x_axis.digits == 0;
       },
       "x format"},
      {{"--legend", "A=North", "--legend", "c=", "--legend", "E=" + std::string(24, 'e')}, [](const corvid::ChartState& state) {
         // The letters A to E are indexes 0 to 4, in either case, so "c=" reaches data_sets[2].
         // Nothing after the = takes the legend away, and 24 characters is the longest legend that
         // the screens keep whole.
         return std::string(state.data_sets[0].legend_title) == "North" && !state.data_sets[2].has_legend &&
                state.data_sets[4].has_legend && std::string(state.data_sets[4].legend_title) == std::string(24, 'e');
       },
       "legends: empty removes"},
      {{"--draw", "B=lines", "--draw", "d=Symbols"}, [](const corvid::ChartState& state) {
         // B and d change sets 1 and 3; set 0 is looked at to show that a set not named keeps its
         // default of lines and symbols both.
         return state.data_sets[1].representation == corvid::REP_LINES &&
                state.data_sets[3].representation == corvid::REP_SYMBOLS &&
                state.data_sets[0].representation == corvid::REP_BOTH;
       },
       "draw"},
      {{"--grid", "both"}, [](const corvid::ChartState& state) { return state.settings.grid == corvid::GRID_BOTH; }, "grid"},
      {{"--symbols", "fancy"}, [](const corvid::ChartState& state) { return std::string(state.settings.symbol_set) == "fancy.SYM"; }, ".SYM added"},
      {{"--symbols", "abcdefghijklmn"}, [](const corvid::ChartState& state) { return std::string(state.settings.symbol_set) == "abcdefghijklmn."; },
       "cut as the setting holds it"},
      {{"--symbols", "set2.sym"}, [](const corvid::ChartState& state) { return std::string(state.settings.symbol_set) == "set2.sym"; }, "an extension kept"},
  };
  for (const auto& c : cases) {
    // A chart option needs a chart to act on, so each row is put behind a plot of a save file. A
    // drawing run also keeps texts at full length, which leaves cutting to a test of its own.
    std::vector<std::string> args = {"--plot", "a.SAV"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    corvid::CommandLine got = corvid::parse_command_line(args);
    // This ends the test at the first row refused, since the chart options of a refused command
    // line are not worth laying over a state.
    ASSERT_EQ(got.mode, RunMode::Plot) << c.what << ": " << got.error;
    EXPECT_TRUE(got.chart_given) << c.what;
    // A fresh state for each row means that a setting seen below comes from that row or from the
    // defaults, not from the row before.
    corvid::ChartState state;
    // All the sets start with a legend, so that both outcomes show as a change: "c=" has to clear
    // has_legend, and "A=North" has to overwrite "old". Starting from no legends, a removal that
    // did nothing would pass.
    for (corvid::DataSet& ds : state.data_sets) {
      ds.has_legend = true;
      corvid::copy_text(ds.legend_title, sizeof ds.legend_title, "old");
    }
    corvid::apply_chart_options(got.chart, state);
    EXPECT_TRUE(c.holds(state)) << c.what;
  }
}

// A title of 120 characters is the chart's in a run that draws it; one that
// the screens or a save file take is cut to their length, what was left out
// said, in UTF-8 as it was given.
TEST(CommandLine, LongTextsAreCutOnlyForTheScreensAndASaveFile) {
  // The length is counted in characters, not bytes: 33 + 1 + 1 + 1 is 36 characters but 38 bytes
  // of UTF-8. The 34th is the first \xC3\xA9, so a cut made by bytes would split it in two and
  // fail here.
  const std::string title = std::string(33, 't') + "\xC3\xA9t\xC3\xA9";  // 36 characters
  // The title, the X title and the legend each exceed what the screens keep (34, 34 and 24
  // characters) and stay within the 120 that the command line accepts, so no row is refused for
  // length.
  const std::vector<std::string> texts = {"--title", title, "--x-title", std::string(120, 'x'),
                                          "--legend", "C=" + std::string(25, 'c')};
  const struct {
    std::vector<std::string> args;
    RunMode mode;
    // True where the texts end up on the screens or in a save file, which is the Interactive and
    // SaveCsv modes; Plot and Export draw them whole.
    bool cut;
  } cases[] = {
      {{"--plot", "a.SAV"}, RunMode::Plot, false},
      {{"--export", "a.SAV", "-o", "a.pdf"}, RunMode::Export, false},
      {{"a.SAV"}, RunMode::Interactive, true},
      {{"--csv", "m.csv", "-o", "m.SAV"}, RunMode::SaveCsv, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), texts.begin(), texts.end());
    corvid::CommandLine got = corvid::parse_command_line(args);
    ASSERT_EQ(got.mode, c.mode) << got.error;
    corvid::ChartState state;
    corvid::apply_chart_options(got.chart, state);
    // In a drawing run the state must hold each text complete and no warning may be given. The
    // accented letter has become the single byte \x82 of code page 437, so the title is 36 bytes
    // here.
    if (!c.cut) {
      EXPECT_TRUE(got.warnings.empty()) << args[0];
      EXPECT_EQ(std::string(state.settings.graph_title), std::string(33, 't') + "\x82t\x82");
      EXPECT_EQ(std::string(state.settings.x_axis.title), std::string(120, 'x'));
      EXPECT_EQ(std::string(state.data_sets[2].legend_title), std::string(25, 'c'));
      continue;
    }
    // What is left out is quoted in UTF-8, although the state holds code page 437. The numbers
    // follow from the limits: 36 - 34 leaves two characters of the title, 120 - 34 leaves 86 of
    // the X title, and 25 - 24 leaves one of the legend.
    const std::vector<std::string> want = {
        "--title keeps 34 characters on the screens and in a save file; left out: \"t\xC3\xA9\"",
        "--x-title keeps 34 characters on the screens and in a save file; left out: \"" + std::string(86, 'x') + "\"",
        "--legend C keeps 24 characters on the screens and in a save file; left out: \"c\"",
    };
    // The lists are compared as a whole, so a warning that is missing, repeated or out of order
    // fails as well as one with the wrong text.
    EXPECT_EQ(got.warnings, want) << args[0];
    EXPECT_EQ(std::string(state.settings.graph_title), std::string(33, 't') + "\x82");
    EXPECT_EQ(std::string(state.settings.x_axis.title), std::string(34, 'x'));
    EXPECT_EQ(std::string(state.data_sets[2].legend_title), std::string(24, 'c'));
  }
}

// Each of these values fails in its own reader, and the message quotes the value as typed. The
// limits are met from just outside: 121 characters for a title, 15 for a symbol set's name,
// -1000.5 for a length, where 120, 14 and -1000 are accepted by the tests above.
TEST(CommandLine, ChartOptionsRefusedWhenTheyDoNotRead) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--title", std::string(121, 't')}, "--title is at most 120 characters, not 121: \"" + std::string(121, 't') + "\""},
      {{"--y-title", std::string(121, 'y')},
       "--y-title is at most 120 characters, not 121: \"" + std::string(121, 'y') + "\""},
      {{"--x-title", "tab\there"}, "--x-title holds a control character"},
      // The Titles, Legends and Symbol Set screens take no double quote, which
      // would end the text in a save file.
      {{"--title", "say \"hi\""}, "--title holds a double quote, which a save file cannot keep: \"say \"hi\"\""},
      {{"--legend", "A=\""}, "--legend holds a double quote, which a save file cannot keep: \"\"\""},
      {{"--symbols", "a\"b"}, "--symbols holds a double quote, which a save file cannot keep: \"a\"b\""},
      {{"--symbols", "\xE2\x82\xAC" "5"}, "--symbols holds a character that code page 437 lacks: \"\xE2\x82\xAC" "5\""},
      {{"--x-length", "long"}, "--x-length wants a length in inches, not \"long\""},
      // A plot file of such an axis would lie beyond any page penplot reads.
      {{"--y-length", "1e308"}, "--y-length is at most 1000 inches either way, not \"1e308\""},
      {{"--x-length", "-1000.5"}, "--x-length is at most 1000 inches either way, not \"-1000.5\""},
      {{"--y-length", ""}, "--y-length wants a length in inches, not \"\""},
      {{"--x-min", "low"}, "--x-min wants a number or auto, not \"low\""},
      {{"--y-step", " "}, "--y-step wants a number or auto, not \" \""},
      {{"--x-format", "money"}, "--x-format is fixed, scientific, currency or percent, not \"money\""},
      {{"--y-digits", "two"}, "--y-digits wants a whole number of digits, not \"two\""},
      {{"--legend", "F=x"}, "--legend wants a set A to E, then =, not \"F=x\""},
      {{"--legend", "North"}, "--legend wants a set A to E, then =, not \"North\""},
      {{"--legend", "A=" + std::string(121, 'l')},
       "--legend is at most 120 characters, not 121: \"" + std::string(121, 'l') + "\""},
      {{"--draw", "A=dots"},
       "--draw is A=lines, symbols, both or a line's pattern: dashed, dotted, dash-dot, long-dash or solid (A to E), "
       "not \"dots\""},
      {{"--grid", "all"}, "--grid is horizontal, vertical, both or neither, not \"all\""},
      {{"--symbols", "abcdefghijklmno"}, "--symbols is at most 14 characters, not 15: \"abcdefghijklmno\""},
      {{"--title"}, "option --title needs a value"},
      {{"--x", "date"}, "--x, --y, --series, --every, --bin, --decimal and --date-format go with --csv"},
      {{"--decimal", ","}, "--x, --y, --series, --every, --bin, --decimal and --date-format go with --csv"},
  };
  for (const auto& c : cases) {
    // The base is a plot of a save file, which makes the --x and --decimal rows fail: those
    // options describe a CSV file and there is none.
    std::vector<std::string> args = {"--plot", "a.SAV"};
    // The row's arguments must come last. For the lone --title, anything placed after it would be
    // taken as its value and the missing value would not be noticed.
    args.insert(args.end(), c.args.begin(), c.args.end());
    corvid::CommandLine got = corvid::parse_command_line(args);
    EXPECT_EQ(got.mode, RunMode::Refused) << c.error;
    EXPECT_EQ(got.error, c.error);
  }
}

// The common start of the --bin refusals. It ends in "not " so that each row can append the quoted
// value, and it is wrapped in a std::string there because two character pointers cannot be added.
constexpr const char* BIN_WANTED =
    "--bin is mean, sum, min, max, last or count, or a period (day, week, month, quarter or year) with one of "
    "them after a colon, not ";

TEST(CommandLine, CsvChoices) {
  // With no --type given, the chart depends on what the file turns out to hold, so the parser
  // passes on two limits: one for numbers and one for labels.
  corvid::CommandLine got = corvid::parse_command_line(
      {"--csv", "s.csv", "--series", "symbol", "--x", "2", "--y", "price", "--every=7", "--bin", "max", "--plot"});
  ASSERT_EQ(got.mode, RunMode::Plot) << got.error;
  EXPECT_EQ(got.csv.series, "symbol");
  // A column stays text at this stage, whether it was given by number or by name; the file's
  // header is not known while the arguments are read.
  EXPECT_EQ(got.csv.x, "2");
  EXPECT_EQ(got.csv.y, std::vector<std::string>{"price"});
  EXPECT_EQ(got.csv.every, 7);
  EXPECT_EQ(got.csv.bin, corvid::CsvBin::Max);
  // An XY chart of numbers may use all the points there are, but if the first column proves to
  // hold labels, the smaller limit below applies.
  EXPECT_EQ(got.csv.point_limit, corvid::MAX_POINTS);
  EXPECT_EQ(got.csv.label_point_limit, 50) << "labels make a bar chart";
  // --y adds to a list: "a,b" gives two columns and the second --y a third, in the order given.
  // This differs from the chart options, where the last one wins.
  got = corvid::parse_command_line({"--csv", "s.csv", "--y", "a,b", "--y", "3", "--type", "line", "--plot"});
  EXPECT_EQ(got.csv.y, (std::vector<std::string>{"a", "b", "3"}));
  // Once --type is given the chart is fixed, and both limits become that chart's own, whichever
  // kind of column is found.
  EXPECT_EQ(got.csv.point_limit, 50) << "a category chart holds 50";
  EXPECT_EQ(got.csv.label_point_limit, 50);
  got = corvid::parse_command_line({"--csv", "s.csv", "--type", "pie", "--plot"});
  EXPECT_EQ(got.csv.label_point_limit, 100) << "a pie of labels holds 100";
  // A calendar period with its summary, or alone with means.
  const struct {
    // The value is either a summary alone, a period alone, or period:summary in that order.
    // "count" leaves the period at None, "month" takes Mean, and "week:max" sets both; the
    // reverse, "mean:month", is among the refusals below.
    const char* bin;
    corvid::CsvBin how;
    corvid::CalendarPeriod period;
  } bins[] = {{"count", corvid::CsvBin::Count, corvid::CalendarPeriod::None},
              {"month", corvid::CsvBin::Mean, corvid::CalendarPeriod::Month},
              {"week:max", corvid::CsvBin::Max, corvid::CalendarPeriod::Week},
              {"year:count", corvid::CsvBin::Count, corvid::CalendarPeriod::Year},
              {"quarter:last", corvid::CsvBin::Last, corvid::CalendarPeriod::Quarter},
              {"day:sum", corvid::CsvBin::Sum, corvid::CalendarPeriod::Day}};
  for (const auto& b : bins) {
    // Assigning a new result replaces the whole command line, so a period set by one row cannot
    // carry over to the next.
    got = corvid::parse_command_line({"--csv", "s.csv", "--bin", b.bin, "--plot"});
    ASSERT_EQ(got.mode, RunMode::Plot) << b.bin << ": " << got.error;
    EXPECT_EQ(got.csv.bin, b.how) << b.bin;
    EXPECT_EQ(got.csv.period, b.period) << b.bin;
  }
  // These rows follow --csv s.csv. Some draw a line that is easy to lose: --every refuses 2.5
  // although --y-digits takes 3.9, six columns are too many because there are five data sets, and
  // "-o -" is refused for a save file and a picture although --plot accepts it.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } refused[] = {
      {{"--y", "a,,b"}, "--y needs columns' names or numbers, between commas, not \"a,,b\""},
      {{"--y", "1,2,3,4,5,6"}, "--y takes at most five columns (data sets A to E)"},
      {{"--every", "0"}, "--every wants a whole number of rows from 1 to 9999, not \"0\""},
      {{"--every", "2.5"}, "--every wants a whole number of rows from 1 to 9999, not \"2.5\""},
      {{"--bin", "median"}, std::string(BIN_WANTED) + "\"median\""},
      {{"--bin", "month:median"}, std::string(BIN_WANTED) + "\"month:median\""},
      {{"--bin", "decade:mean"}, std::string(BIN_WANTED) + "\"decade:mean\""},
      {{"--bin", "mean:month"}, std::string(BIN_WANTED) + "\"mean:month\""},
      {{"--bin", "month:"}, std::string(BIN_WANTED) + "\"month:\""},
      {{"--decimal", ";"}, "--decimal is . or , not \";\""},
      {{"--date-format", "%d.%Q"}, "--date-format \"%d.%Q\" has %Q, which it does not read (%Y %y %m %d %e %H %M %S %b %B %j %s)"},
      {{"--date-format", "day"}, "--date-format \"day\" reads no part of a date"},
      {{"--date-format", "%Y-%"}, "--date-format \"%Y-%\" ends in a lone %"},
      {{"--x", ""}, "--x needs a column's name or number"},
      {{"-o", "-"}, "a save file is written to a file: -o OUT.SAV"},
      {{"--export", "-o", "-"}, "--export writes a file: -o OUT.svg, OUT.pdf or OUT.png"},
  };
  for (const auto& c : refused) {
    std::vector<std::string> args = {"--csv", "s.csv"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    got = corvid::parse_command_line(args);
    EXPECT_EQ(got.mode, RunMode::Refused) << c.error;
    EXPECT_EQ(got.error, c.error);
  }
}

// Missing values become gaps only in a drawing made without the screen; the
// decimal mark and the dates' format are taken as given.
TEST(CommandLine, MessyFileChoices) {
  const struct {
    std::vector<std::string> args;
    // The rows for Plot and Export expect true. A save file, or the program started on the data,
    // expects false, so the mode has to be settled before this can be.
    bool gaps;
  } cases[] = {
      {{"--plot"}, true},
      {{"--export", "-o", "c.svg"}, true},
      {{"-o", "c.SAV"}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    // A comma as the decimal mark and a format with its own periods and blank must come through as
    // given in each mode, so they belong to the base and are checked for each row.
    std::vector<std::string> args = {"--csv", "s.csv", "--decimal", ",", "--date-format", "%d.%m.%Y %H:%M"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    corvid::CommandLine got = corvid::parse_command_line(args);
    // The modes differ from row to row, and the empty row is the interactive program, so it is
    // enough that none is refused.
    ASSERT_NE(got.mode, RunMode::Refused) << got.error;
    EXPECT_EQ(got.csv.gaps, c.gaps) << args.back();
    EXPECT_EQ(got.csv.decimal, ',');
    EXPECT_EQ(got.csv.date_format, "%d.%m.%Y %H:%M");
  }
}

// A title or legend with characters code page 437 lacks is drawn with the
// nearest, and said once; a name (of the symbol set) is still refused.
TEST(CommandLine, TextsWithoutTheirCharactersTakeTheNearest) {
  // The string literals are split before a "d" on purpose: a hex escape takes all the hex digits
  // that follow, so \xB3 and d written together would be read as one oversized escape.
  corvid::CommandLine got = corvid::parse_command_line(
      {"--plot", "a.SAV", "--title", "Rain \xE2\x80\x93 \xE2\x80\x9Cwet\xE2\x80\x9D \xC5\x81\xC3\xB3" "d\xC5\xBA \xE6\x9D\xB1",
       "--legend", "A=\xE2\x80\x94 \xC5\x91"});
  ASSERT_EQ(got.mode, RunMode::Plot) << got.error;
  corvid::ChartState state;
  corvid::apply_chart_options(got.chart, state);
  // The dash becomes a hyphen and the curly double quotes become single ones, since a title may
  // hold no double quote. The \xC3\xB3 is in code page 437 and stays itself as \xA2, its
  // neighbours lose their accents or strokes, and the last character has nothing near it and
  // becomes "?".
  EXPECT_EQ(std::string(state.settings.graph_title), "Rain - 'wet' L\xA2" "dz ?");
  EXPECT_EQ(std::string(state.data_sets[0].legend_title), "- o");
  // The legend lost characters too, but the note speaks of the title alone: it is given for the
  // first such text and not again. It shows the result in UTF-8, so \xA2 of the state reads
  // \xC3\xB3 here.
  EXPECT_EQ(got.chart.nearest_note,
            "\"Rain \xE2\x80\x93 \xE2\x80\x9Cwet\xE2\x80\x9D \xC5\x81\xC3\xB3" "d\xC5\xBA \xE6\x9D\xB1\" has characters that code "
            "page 437 lacks; drawn as \"Rain - 'wet' L\xC3\xB3" "dz ?\", \"?\" where none is near");
  // A text that code page 437 holds entirely must leave the note empty, or each plain title would
  // bring a message.
  got = corvid::parse_command_line({"--plot", "a.SAV", "--title", "plain"});
  EXPECT_EQ(got.chart.nearest_note, "");
}

// A name no row of the chart table has is refused with every name there is.
// The --type names of the rows that pass, "a, b or c".
template <typename Passes>
std::string names_of(Passes passes, const char* last_joint) {
  // The names are collected first because the last one needs a different joint, and which one is
  // last is known only after the filter has run. They keep the table's order, which the messages
  // and the help must share.
  std::vector<std::string> names;
  for (const corvid::ChartType& t : corvid::chart_types)
    if (passes(t)) names.push_back(t.cli_name);
  std::string text;
  // With " or " as the last joint, three names give "a", then ", b", then " or c". Two names give
  // "a or b", a single name stands alone, and no names give an empty text.
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? last_joint : ", ") + names[i];
  return text;
}

TEST(CommandLine, AnUnknownChartTypeIsRefusedWithTheTypesThereAre) {
  // The name is built from the table so that a chart type added later cannot happen to make it
  // valid.
  std::string unknown = "chart";
  for (const corvid::ChartType& t : corvid::chart_types)
    unknown += std::string("-") + t.cli_name;  // longer than every name, so none of them
  corvid::CommandLine got = corvid::parse_command_line({"--csv", "m.csv", "--type", unknown});
  EXPECT_EQ(got.mode, RunMode::Refused);
  // The expected list comes from the same table as the parser's, so this checks the wording and
  // that no type is left out, without a list to keep up by hand.
  EXPECT_EQ(got.error, "--type is " + names_of([](const corvid::ChartType&) { return true; }, " or ") +
                           ", not \"" + unknown + "\"");
}

// A named chart gives the CSV file the kind and the points it can show.
TEST(CommandLine, TheNamedChartsRowSetsWhatTheCsvFileGives) {
  // Walking the table puts a newly added chart type under these rules without a change here.
  for (const corvid::ChartType& t : corvid::chart_types) {
    corvid::CommandLine got = corvid::parse_command_line({"--csv", "m.csv", "--type", t.cli_name, "--plot"});
    ASSERT_EQ(got.mode, RunMode::Plot) << t.cli_name << ": " << got.error;
    // Both limits must equal the row's own, unlike a run without --type, where numbers and labels
    // have separate ones.
    EXPECT_EQ(got.csv.point_limit, t.point_limit) << t.cli_name;
    EXPECT_EQ(got.csv.label_point_limit, t.point_limit) << t.cli_name;
    // Two yes-or-no answers are compared: a chart of labels must set TextNumeric, and another
    // chart must not. What the other charts set instead is left open, as it may be Detect.
    EXPECT_EQ(got.csv.kind == corvid::CsvKind::TextNumeric, t.kind == corvid::KIND_TEXT_NUMERIC) << t.cli_name;
    // A chart drawn by category must not be offered more points than MAX_CATEGORIES, or the CSV
    // file could supply more than the category limit allows. A lower limit is fine.
    if (t.by_category) {
      EXPECT_LE(t.point_limit, corvid::MAX_CATEGORIES) << t.cli_name;
    }
  }
}

// What --help says of the types is the table's: every name, the default
// chart of each kind, the charts that read labels and those that hold
// fewer points.
TEST(CommandLine, HelpNamesTheTypesFromTheTable) {
  const std::string help = corvid::help_text();
  // The help is wrapped to lines, so a sentence searched for below may be broken anywhere. A line
  // break and its indent, as in "a\n    b", become the one blank of "a b", and wrapping the help
  // anew does not fail the test.
  std::string flat;  // the help with its line breaks and indents as single blanks
  for (char c : help) {
    if (c == '\n' || c == ' ') {
      if (!flat.empty() && flat.back() != ' ') flat += ' ';
    } else {
      flat += c;
    }
  }
  const std::string all = names_of([](const corvid::ChartType&) { return true; }, " or ");
  // The two defaults are asked of the same function that serves the program, so the help must
  // change along with a changed default.
  const std::string numeric = corvid::default_chart_type(corvid::KIND_NUMERIC_NUMERIC).cli_name;
  const std::string text = corvid::default_chart_type(corvid::KIND_TEXT_NUMERIC).cli_name;
  EXPECT_NE(flat.find("the chart: " + all + " (by default " + numeric + " for Numeric-Numeric data, " + text +
                      " for Text-Numeric)"),
            std::string::npos)
      << flat;
  const std::string labels = names_of([](const corvid::ChartType& t) { return t.kind == corvid::KIND_TEXT_NUMERIC; }, " or ");
  EXPECT_NE(flat.find("Text-Numeric for --type " + labels + ")"), std::string::npos) << flat;
  // The charts named as holding fewer points are those whose limit is exactly MAX_CATEGORIES. The
  // numbers 50 and 100 are written out in the sentence, so changing a limit means changing this
  // text too.
  const std::string fewer = names_of([](const corvid::ChartType& t) { return t.point_limit == corvid::MAX_CATEGORIES; }, " and ");
  EXPECT_NE(flat.find("at most 100 points (50 for " + fewer + " charts);"), std::string::npos) << flat;
  // No line of the help runs past the widest it ever had.
  size_t start = 0;
  // Each pass measures one line up to its line break, which is not counted, then starts again just
  // behind it. The width is in bytes, from the help as printed and not the flattened copy.
  for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 90u) << help.substr(start, end - start);
}

TEST(CommandLine, HelpListsEveryOption) {
  const std::string help = corvid::help_text();
  // The blank after the name matters: without it "--x" would be found inside "--x-title", and an
  // option missing from the help would pass. The list below ends each name with a blank for the
  // same reason.
  for (int k = 0; k < corvid::CHART_OPTION_COUNT; ++k)
    EXPECT_NE(help.find(std::string("--") + corvid::CHART_OPTIONS[k].name + " "), std::string::npos)
        << corvid::CHART_OPTIONS[k].name;
  for (const char* own : {"--x ", "--y ", "--series ", "--every ", "--bin ", "--kind ", "--type ", "--dpi ", "--csv ",
                          "--size ", "--lettering ", "--pens ", "--monochrome ", "--pen-colours "})
    EXPECT_NE(help.find(own), std::string::npos) << own;
}

// The sets told apart: pens, black alone, the pens' colours and the
// patterns of --draw, which set a line alone and no setting of the program.
TEST(CommandLine, HowTheSetsAreToldApart) {
  using corvid::LinePattern;
  const struct {
    std::vector<std::string> args;
    bool pens, monochrome;
    // Indexes into the data sets, so B and e are 1 and 4. The last entry is the one whose pattern
    // is compared: for "B=dashed" and "e=DASH-DOT", set 1 must merely have a pattern and set 4
    // must have DASH_DOT.
    std::vector<int> patterned;  // sets with a pattern given, and which
    // SOLID is only a filler in rows where no set is patterned. With "C=solid" it is a pattern
    // asked for, and must be stored as one, not treated as nothing given.
    LinePattern pattern;
    int blue_pen;  // a pen --pen-colours made blue, or 0
  } cases[] = {
      {{"--plot", "a.SAV"}, false, false, {}, LinePattern::SOLID, 0},
      {{"--plot", "a.SAV", "--pens"}, true, false, {}, LinePattern::SOLID, 0},
      {{"--plot", "a.SAV", "--monochrome", "--pens"}, true, true, {}, LinePattern::SOLID, 0},
      {{"--export", "a.SAV", "-o", "a.png", "--monochrome"}, false, true, {}, LinePattern::SOLID, 0},
      {{"--export", "a.SAV", "-o", "a.png", "--pens", "--pen-colours=3=blue"}, true, false, {}, LinePattern::SOLID, 3},
      {{"--plot", "a.SAV", "--draw", "B=dashed", "--draw", "e=DASH-DOT"}, false, false, {1, 4}, LinePattern::DASH_DOT, 0},
      {{"--plot", "a.SAV", "--draw", "C=dotted"}, false, false, {2}, LinePattern::DOTTED, 0},
      {{"--plot", "a.SAV", "--draw", "C=solid"}, false, false, {2}, LinePattern::SOLID, 0},
      // The program started with pens: View's.
      {{"a.SAV", "--pens"}, true, false, {}, LinePattern::SOLID, 0},
      {{"--csv", "m.csv", "--pens", "--pen-colours", "4=blue"}, true, false, {}, LinePattern::SOLID, 4},
      {{"a.SAV", "--monochrome", "--draw", "B=dotted"}, false, true, {1}, LinePattern::DOTTED, 0},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    corvid::CommandLine got = corvid::parse_command_line(c.args);
    ASSERT_NE(got.mode, RunMode::Refused) << line << got.error;
    EXPECT_EQ(got.pens, c.pens) << line;
    EXPECT_EQ(got.monochrome, c.monochrome) << line;
    // Each set is visited, not just those named, so a pattern that spills over to a neighbouring
    // set is caught too.
    for (int k = 0; k < corvid::DATA_SET_COUNT; ++k) {
      const bool given = std::find(c.patterned.begin(), c.patterned.end(), k) != c.patterned.end();
      EXPECT_EQ(got.chart.patterns[k].has_value(), given) << line << " set " << k;
      // One pattern is kept per row, so only the last set named can be compared with it.
      if (given && k == c.patterned.back()) {
        EXPECT_EQ(*got.chart.patterns[k], c.pattern) << line;
        // A pattern is drawn on a line alone.
        EXPECT_EQ(got.chart.representations[k], std::optional<int16_t>(corvid::REP_LINES)) << line;
      }
    }
    // Pen 0 means that the row gives no colour. The extra parentheses below keep the commas within
    // the braces from being read as further arguments of the macro.
    if (c.blue_pen) {
      EXPECT_EQ(got.pen_colours.of(c.blue_pen), (penplot::Rgb{0, 0, 255})) << line;
    }
  }
}

TEST(CommandLine, TheResolutionOfAnExportedPng) {
  const struct {
    const char* dpi;
    // 0 can mark a refusal because 0 is itself a resolution that is refused. The upper end is
    // included: 2400 passes and 2401 does not.
    double want;  // 0: refused
  } cases[] = {
      {"300", 300}, {"72.5", 72.5}, {"2400", 2400}, {"0", 0}, {"-5", 0}, {"2401", 0}, {"1e9", 0},
      {"inf", 0}, {"nan", 0}, {"300dpi", 0}, {"", 0},
  };
  // The whole text must be a number here: "300dpi" is refused, whereas --x-length takes "7.5in".
  // The words inf and nan do read as numbers in C, so they need refusing by range.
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

// A picture's page and lettering, for --export only.
TEST(CommandLine, ThePageAndLetteringOfAnExportedPicture) {
  corvid::CommandLine got = corvid::parse_command_line(
      {"--csv", "m.csv", "--export", "-o", "a.pdf", "--size", "8.5x11", "--lettering", "proportional"});
  EXPECT_EQ(got.mode, RunMode::Export) << got.error;
  // The width comes first in WxH, so 8.5x11 is an upright page. Both sides and the limits of --dpi
  // are compared exactly, as 8.5 and 72.5 have exact binary values.
  EXPECT_EQ(got.page_width, 8.5);
  EXPECT_EQ(got.page_height, 11);
  EXPECT_EQ(got.lettering, penplot::LetterSpacing::PROPORTIONAL);
  corvid::CommandLine plain = corvid::parse_command_line({"--export", "a.SAV", "-o", "a.svg"});
  // 0 by 0 says that no --size was given. It cannot be mistaken for a request, since a side of
  // less than 1 inch is refused.
  EXPECT_EQ(plain.page_width, 0);
  EXPECT_EQ(plain.page_height, 0);
  EXPECT_EQ(plain.lettering, penplot::LetterSpacing::CELLS);
}

TEST(CommandLine, ThePlotFileNamedAfterTheInput) {
  const struct {
    const char* input;
    const char* plot;
  } cases[] = {
      {"sales.SAV", "sales.PLT"}, {"dir.v2/sales", "dir.v2/sales.PLT"}, {"a.b.csv", "a.b.PLT"},
      {"C:\\DATA\\X.SAV", "C:\\DATA\\X.PLT"}, {".hidden", ".hidden.PLT"},
  };
  // Only an extension of the last part of the path is replaced. In "dir.v2/sales" the period
  // belongs to the directory, so .PLT is added; "a.b.csv" loses just .csv; and in ".hidden" the
  // leading period starts the name, so that name is kept whole.
  for (const auto& c : cases) EXPECT_EQ(corvid::default_plot_name(c.input), c.plot) << c.input;
}

}  // namespace
