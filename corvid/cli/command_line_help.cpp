/*
 * Builds the texts of --help, --version and the usage lines as strings and returns them; nothing
 * is printed here. help_text sets a title before usage_text and then appends the options in the
 * order they are shown. Many entries are literals with their columns and line breaks laid out by
 * hand. The others, among them those that name chart types, limits or table rows, go through
 * help_entry, which wraps them, since their length changes with the tables. type_names and
 * fewer_points turn the chart table into the phrases those entries hold.
 */
#include "corvid/cli/command_line_help.h"

#include <algorithm>
#include <vector>

#include "corvid/cli/chart_options.h"
#include "corvid/cli/command_line.h"
#include "penplot/picture/picture_format.h"
#include "suite_version.h"

namespace corvid {

// Collects the names before joining them, because the joint before a name depends on whether it is
// the last that passes. Names keep the table's order, and the result is empty when no row passes.
std::string type_names(const std::function<bool(const ChartType&)>& passes, const char* last_joint) {
  std::vector<const char*> names;
  for (const ChartType& t : chart_types)
    if (passes(t)) names.push_back(t.cli_name);
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // With three names, i = 1 gets ", " and i = 2 gets last_joint, as i + 1 == 3. Two names have
    // last_joint alone between them, and a single name has no joint.
    if (i > 0) text += i + 1 == names.size() ? last_joint : ", ";
    text += names[i];
  }
  return text;
}

std::string type_names() {
  return type_names([](const ChartType&) { return true; }, " or ");
}

namespace {

// The test that --kind's help hands to type_names, to list the types that go with Text-Numeric
// data.
bool reads_labels(const ChartType& t) { return t.kind == KIND_TEXT_NUMERIC; }

// "50 for bar, stacked and line": the charts that hold fewer points than a
// set, by their limit.
std::string fewer_points() {
  // Each limit below MAX_POINTS once, in the order the table first shows it, not by size; a type
  // at MAX_POINTS or above is not mentioned.
  std::vector<int> limits;
  for (const ChartType& t : chart_types)
    if (t.point_limit < MAX_POINTS && std::find(limits.begin(), limits.end(), t.point_limit) == limits.end())
      limits.push_back(t.point_limit);
  std::string text;
  // One phrase for each limit, naming all the types that share it; the capture makes the test
  // compare with this round's limit.
  for (int limit : limits) {
    if (!text.empty()) text += ", ";
    text += std::to_string(limit) + " for " +
            type_names([limit](const ChartType& t) { return t.point_limit == limit; }, " and ");
  }
  return text;
}

// A help entry: the option and its value in the first 22 columns, the text
// after them in lines of at most HELP_WIDTH columns, each further line
// indented as the first; a line also ends where the text has a newline.
constexpr size_t HELP_WIDTH = 86;
// This leaves 86 - 22 = 64 columns for the text of a line. The literals in help_text are aligned
// to the same column by hand, so a change here has to be made there too.
constexpr size_t HELP_INDENT = 22;

// Takes the text word by word, so the strings passed in need no layout of their own.
std::string help_entry(const std::string& option, const std::string& text) {
  std::string entry = "  " + option;
  // An option that fills the 22 columns still gets a space after it, its text then starting
  // further right: "  --kind text|numeric" has 21 characters and becomes exactly 22.
  entry.resize(std::max(entry.size() + 1, HELP_INDENT), ' ');
  size_t line_start = 0;
  size_t at = 0;
  while (at < text.size()) {
    // A word ends at a space or a newline; which of the two it was is looked up on the next round,
    // through text[at - 1].
    size_t end = text.find_first_of(" \n", at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const size_t line_length = entry.size() - line_start;
    const bool forced = at > 0 && text[at - 1] == '\n';
    // A line no longer than the indent has no word yet, so it is never broken there: a word of
    // more than 64 characters stays whole and overruns instead of leaving an empty line. Otherwise
    // the 1 counts the space before the word: at length 80 a word of 5 still fits (86), one of 6
    // goes to the next line.
    if (line_length > HELP_INDENT && (forced || line_length + 1 + word.size() > HELP_WIDTH)) {
      entry += "\n";
      // Taken before the indent is added, so that the indent counts in line_length as it does on
      // the first line.
      line_start = entry.size();
      entry += std::string(HELP_INDENT, ' ');
    } else if (line_length > HELP_INDENT) {
      entry += ' ';
    }
    entry += word;
    at = end + 1;
  }
  return entry + "\n";
}

}  // namespace

// The picture extensions come from penplot's own list, here and in the --export entry, so the two
// agree.
std::string usage_text() {
  return "usage: corvid [FILE.SAV]\n"
         "       corvid --plot FILE.SAV [-o OUT.PLT|-] [CHART OPTIONS]\n"
         "       corvid --export FILE.SAV -o " +
         penplot::format_list("OUT.", "|", "|") +
         " [--dpi N] [--size WxH]\n"
         "              [--lettering cells|proportional] [CHART OPTIONS]\n"
         "       corvid --csv FILE.csv [CSV OPTIONS] [--plot|--export] [-o OUT] [CHART OPTIONS]\n"
         "       corvid --help | --version\n";
}

std::string help_text() {
  // Lines added to these literals must be wrapped by hand; an option too wide for its column, such
  // as --pen-colours, has its text start on the line below.
  std::string text = "corvid: charts from small tables of numbers, in a terminal.\n\n" + usage_text() + "\n";
  text +=
      "  FILE.SAV            start with the state of this save file, as Xtract restores it\n"
      "  --plot              write the plot file that Plot would write, without a screen\n"
      "  --export            draw the chart straight into a picture, the one penplot makes of\n"
      "                      the plot file; -o names it, its extension (" +
      penplot::format_list(".", ", ", ", ") +
      ")\n"
      "                      gives the format\n"
      "  --dpi N             the resolution of an exported PNG, dots per inch (default 150)\n"
      "  --size WxH          the exported picture's page, W x H inches (6x4), the chart\n"
      "                      scaled down to fit and centred on it\n"
      "  --lettering HOW     cells (the default): each character in a cell as wide as the\n"
      "                      text is high; proportional: the letters at their own widths,\n"
      "                      centred where the cells stand\n"
      "  --pens              with --plot or --export: each data set in a pen of its own (the\n"
      "                      plot file's SP lines, a picture's colours), frame and texts in\n"
      "                      pen 1; sets drawn as lines alone in patterns of their own, bars\n"
      "                      in hatchings of their own, and a legend of what is drawn; in the\n"
      "                      program, View's chart so, in colours where the terminal has them\n"
      "  --monochrome        the same for black alone: with --export every pen black, with\n"
      "                      --plot no SP lines unless --pens is given too, in View one colour\n"
      "  --pen-colours PEN=COLOUR[,...]\n"
      "                      with --pens and --export or View, the colour a pen draws in: #rgb,\n"
      "                      #rrggbb or a name such as navy (pen 1 black, then blue, orange,\n"
      "                      vermilion, sky blue by default)\n"
      "  --csv FILE.csv      take the data from a CSV file: the first column the labels or\n"
      "                      X values, each further column of numbers one data set (A to E),\n"
      "                      a header row the legend titles\n";
  // The type names and both defaults are read from the chart table, so this entry follows a change
  // there.
  text += help_entry("--type TYPE", "the chart: " + type_names() + " (by default " +
                                        default_chart_type(KIND_NUMERIC_NUMERIC).cli_name +
                                        " for Numeric-Numeric data, " +
                                        default_chart_type(KIND_TEXT_NUMERIC).cli_name + " for Text-Numeric)");
  text +=
      "  -o, --output OUT    the plot file to write with --plot (by default the input's name\n"
      "                      with .PLT; - for standard output); the picture with --export;\n"
      "                      with --csv alone, the save file to write\n"
      "  -h, --help          show this help\n"
      "  --version           show the version\n"
      "\n"
      "CSV options:\n"
      "  --x COLUMN          the column of labels or X values, by header name or number\n"
      "  --y COLUMN[,...]    the columns of values, one data set each (at most five)\n"
      "  --series COLUMN     a long table: one data set for each name in this column (at\n"
      "                      most five, in order of appearance), the values in --y's column\n";
  text += help_entry("--kind text|numeric",
                     "Text-Numeric or Numeric-Numeric data (by default Numeric-Numeric when every X cell is a "
                     "number or a date, which counts in years; Text-Numeric for --type " +
                         type_names(reads_labels, " or ") + ")");
  text += "  --every N           keep the first of every N rows of a set\n";
  text += help_entry("--decimal .|,", "the numbers' decimal mark (by default a comma in a file of semicolons or "
                                      "tabs whose numbers show decimal commas and no points)");
  text += help_entry("--date-format FMT", "how the X column's dates are written, as %Y-%m-%d, %d/%m/%Y or %s "
                                          "(seconds since 1970, read only so)");
  text += "  --no-zero           bars grow from the value axis's lower end, not from zero\n";
  text += "  --no-round-ends     axes end a label step past the data, not on its round ends\n";
  text += "  --no-thinning       every label written, even where labels print over each other\n";
  text += help_entry("--bin HOW", "mean, sum, min, max, last or count of consecutive rows, so that a set has at "
                                      "most " + std::to_string(MAX_POINTS) + " points (" + fewer_points() +
                                      " charts); or PERIOD[:HOW] of the dates of each day, week, month, quarter "
                                      "or year (mean unless HOW is named); by default every row is drawn");
  text += "\nChart options, as the Options screens set them, over the state of the file:\n";
  // The chart options are described by their own table, in its order; the names there carry no
  // dashes, which are added here.
  for (int k = 0; k < CHART_OPTION_COUNT; ++k) {
    const ChartOption& option = CHART_OPTIONS[k];
    text += help_entry(std::string("--") + option.name + " " + option.value, option.help);
  }
  text +=
      "\n"
      "Without --plot, --export or -o, corvid starts in the terminal. See corvid(1) for the keys.\n"
      "Exit status: 0 done, 1 the output could not be written, 2 bad input or a bad command line.\n";
  return text;
}

std::string version_text() { return std::string("corvid ") + SUITE_VERSION + "\n"; }

}  // namespace corvid
