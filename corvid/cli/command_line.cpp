#include "corvid/cli/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <functional>

#include "corvid/charts/category_table.h"
#include "corvid/charts/chart_types.h"
#include "corvid/data/csv_dates.h"
#include "penplot/picture/pen_colours.h"
#include "penplot/picture/picture_format.h"
#include "platform/pc/crt_format.h"
#include "suite_version.h"

namespace corvid {

namespace {

bool find_type(const std::string& name, int16_t* code) {
  for (const ChartType& t : chart_types)
    if (name == t.cli_name) {
      *code = t.code;
      return true;
    }
  return false;
}

// The --type names of the rows that pass, "a, b or c" (or "and"), from the
// table, so a new type is named too.
std::string type_names(const std::function<bool(const ChartType&)>& passes, const char* last_joint) {
  std::vector<const char*> names;
  for (const ChartType& t : chart_types)
    if (passes(t)) names.push_back(t.cli_name);
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? last_joint : ", ";
    text += names[i];
  }
  return text;
}

std::string type_names() {
  return type_names([](const ChartType&) { return true; }, " or ");
}

bool reads_labels(const ChartType& t) { return t.kind == KIND_TEXT_NUMERIC; }

// "50 for bar, stacked and line": the charts that hold fewer points than a
// set, by their limit.
std::string fewer_points() {
  std::vector<int> limits;
  for (const ChartType& t : chart_types)
    if (t.point_limit < MAX_POINTS && std::find(limits.begin(), limits.end(), t.point_limit) == limits.end())
      limits.push_back(t.point_limit);
  std::string text;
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
constexpr size_t HELP_INDENT = 22;

std::string help_entry(const std::string& option, const std::string& text) {
  std::string entry = "  " + option;
  entry.resize(std::max(entry.size() + 1, HELP_INDENT), ' ');
  size_t line_start = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of(" \n", at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const size_t line_length = entry.size() - line_start;
    const bool forced = at > 0 && text[at - 1] == '\n';
    if (line_length > HELP_INDENT && (forced || line_length + 1 + word.size() > HELP_WIDTH)) {
      entry += "\n";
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

CommandLine refused(std::string why) {
  CommandLine c;
  c.mode = RunMode::Refused;
  c.error = std::move(why);
  return c;
}

// The options of the command line itself; the chart's follow them, from
// CHART_OPTION_BASE on.
enum Code {
  OPT_HELP = 'h',
  OPT_OUTPUT = 'o',
  OPT_VERSION = 256,
  OPT_PLOT,
  OPT_EXPORT,
  OPT_CSV,
  OPT_KIND,
  OPT_TYPE,
  OPT_DPI,
  OPT_X,
  OPT_Y,
  OPT_SERIES,
  OPT_EVERY,
  OPT_BIN,
  OPT_DECIMAL,
  OPT_DATE_FORMAT,
  OPT_SIZE,
  OPT_LETTERING,
  OPT_PENS,
  OPT_MONOCHROME,
  OPT_PEN_COLOURS,
  CHART_OPTION_BASE = 512,
};

const option OWN_OPTIONS[] = {
    {"help", no_argument, nullptr, OPT_HELP},       {"version", no_argument, nullptr, OPT_VERSION},
    {"plot", no_argument, nullptr, OPT_PLOT},       {"export", no_argument, nullptr, OPT_EXPORT},
    {"csv", required_argument, nullptr, OPT_CSV},   {"kind", required_argument, nullptr, OPT_KIND},
    {"type", required_argument, nullptr, OPT_TYPE}, {"dpi", required_argument, nullptr, OPT_DPI},
    {"output", required_argument, nullptr, OPT_OUTPUT}, {"x", required_argument, nullptr, OPT_X},
    {"y", required_argument, nullptr, OPT_Y},       {"series", required_argument, nullptr, OPT_SERIES},
    {"every", required_argument, nullptr, OPT_EVERY}, {"bin", required_argument, nullptr, OPT_BIN},
    {"decimal", required_argument, nullptr, OPT_DECIMAL},
    {"date-format", required_argument, nullptr, OPT_DATE_FORMAT},
    {"size", required_argument, nullptr, OPT_SIZE}, {"lettering", required_argument, nullptr, OPT_LETTERING},
    {"pens", no_argument, nullptr, OPT_PENS},       {"monochrome", no_argument, nullptr, OPT_MONOCHROME},
    {"pen-colours", required_argument, nullptr, OPT_PEN_COLOURS},
};

std::vector<option> long_options() {
  std::vector<option> all(std::begin(OWN_OPTIONS), std::end(OWN_OPTIONS));
  for (int k = 0; k < CHART_OPTION_COUNT; ++k)
    all.push_back({CHART_OPTIONS[k].name, required_argument, nullptr, CHART_OPTION_BASE + k});
  all.push_back({nullptr, 0, nullptr, 0});
  return all;
}

// The option as it was typed, without a value joined to it by "=".
std::string typed_option(const char* arg) {
  std::string text = arg;
  size_t eq = text.find('=');
  return text.rfind("--", 0) == 0 && eq != std::string::npos ? text.substr(0, eq) : text;
}

bool known_long_option(const std::string& typed) {
  if (typed.rfind("--", 0) != 0) return false;
  std::string name = typed.substr(2);
  for (const option& o : OWN_OPTIONS)
    if (name == o.name) return true;
  return find_chart_option(name) != nullptr;
}

// Each of the CSV's choices, or why it is refused.
std::string read_csv_choice(int code, const std::string& v, CommandLine* c) {
  switch (code) {
    case OPT_KIND:
      if (v != "text" && v != "numeric") return "--kind is text or numeric, not \"" + v + "\"";
      c->csv.kind = v == "text" ? CsvKind::TextNumeric : CsvKind::NumericNumeric;
      c->kind_given = true;
      return "";
    case OPT_X:
      if (v.empty()) return "--x needs a column's name or number";
      c->csv.x = v;
      return "";
    case OPT_SERIES:
      if (v.empty()) return "--series needs a column's name or number";
      c->csv.series = v;
      return "";
    case OPT_Y: {
      size_t start = 0;
      for (;;) {
        size_t comma = v.find(',', start);
        std::string column = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (column.empty()) return "--y needs columns' names or numbers, between commas, not \"" + v + "\"";
        c->csv.y.push_back(column);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      if (c->csv.y.size() > DATA_SET_COUNT) return "--y takes at most five columns (data sets A to E)";
      return "";
    }
    case OPT_EVERY: {
      int16_t n = 0;
      const char* end = nullptr;
      if (v.size() > 4 || !platform::crt_scan_int(v.c_str(), &n, &end) || *end != '\0' || n < 1)
        return "--every wants a whole number of rows from 1 to 9999, not \"" + v + "\"";
      c->csv.every = n;
      return "";
    }
    case OPT_BIN: {
      static const struct {
        const char* name;
        CsvBin bin;
      } BINS[] = {{"mean", CsvBin::Mean}, {"sum", CsvBin::Sum}, {"min", CsvBin::Min}, {"max", CsvBin::Max},
                  {"last", CsvBin::Last}};
      for (const auto& b : BINS)
        if (v == b.name) {
          c->csv.bin = b.bin;
          return "";
        }
      return "--bin is mean, sum, min, max or last, not \"" + v + "\"";
    }
    case OPT_DECIMAL:
      if (v != "." && v != ",") return "--decimal is . or , not \"" + v + "\"";
      c->csv.decimal = v[0];
      return "";
    case OPT_DATE_FORMAT: {
      std::string fault = date_format_fault(v);
      if (!fault.empty()) return "--date-format \"" + v + "\" " + fault;
      c->csv.date_format = v;
      return "";
    }
    default:
      return "";
  }
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine c;
  bool plot = false, export_picture = false;
  bool type_given = false, output_given = false, csv_choice = false, picture_choice = false;
  std::vector<std::string> operands;

  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  storage.push_back("corvid");
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());
  const std::vector<option> options = long_options();

  optind = 0;  // a fresh scan, as for a new program
  opterr = 0;
  int code;
  while ((code = getopt_long(argc, argv.data(), "-:ho:", options.data(), nullptr)) != -1) {
    // The option as typed: the argument before its value when that stands alone.
    size_t at = static_cast<size_t>(optind) - 1;
    if (optarg != nullptr && optarg == argv[at] && at >= 2) --at;
    const std::string typed = typed_option(argv[at]);
    const std::string v = optarg ? optarg : "";
    if (code == 1) {
      operands.push_back(v);
      continue;
    }
    switch (code) {
      case OPT_HELP:
        c.mode = RunMode::Help;
        return c;
      case OPT_VERSION:
        c.mode = RunMode::Version;
        return c;
      case OPT_PLOT: plot = true; break;
      case OPT_EXPORT: export_picture = true; break;
      case OPT_CSV:
        if (!c.csv_file.empty()) return refused("only one --csv file can be read");
        if (v.empty()) return refused("option --csv needs a file name");
        c.csv_file = v;
        break;
      case OPT_TYPE:
        if (!find_type(v, &c.graph_type)) return refused("--type is " + type_names() + ", not \"" + v + "\"");
        type_given = true;
        break;
      case OPT_DPI: {
        if (!penplot::read_dpi(v, &c.dpi))
          return refused("--dpi wants " + penplot::dpi_wanted() + ", not \"" + v + "\"");
        break;
      }
      case OPT_SIZE: {
        const penplot::PageSizeRead read = penplot::read_page_size(v, &c.page_width, &c.page_height);
        if (read != penplot::PageSizeRead::OK) return refused("--size " + penplot::page_size_refusal(read, v, '"'));
        picture_choice = true;
        break;
      }
      case OPT_LETTERING:
        if (!penplot::read_lettering(v, &c.lettering))
          return refused(std::string("--lettering is ") + penplot::LETTERING_WANTED + ", not \"" + v + "\"");
        picture_choice = true;
        break;
      case OPT_OUTPUT:
        if (v.empty()) return refused("option " + typed + " needs a file name");
        c.output = v;
        output_given = true;
        break;
      case OPT_PENS: c.pens = true; break;
      case OPT_MONOCHROME: c.monochrome = true; break;
      case OPT_PEN_COLOURS: {
        std::string why;
        if (!penplot::read_pen_colours(v, &c.pen_colours, &why)) return refused("--pen-colours: " + why);
        c.pen_colours_given = true;
        break;
      }
      case OPT_KIND:
      case OPT_X:
      case OPT_Y:
      case OPT_SERIES:
      case OPT_EVERY:
      case OPT_BIN:
      case OPT_DECIMAL:
      case OPT_DATE_FORMAT: {
        std::string why = read_csv_choice(code, v, &c);
        if (!why.empty()) return refused(why);
        if (code != OPT_KIND) csv_choice = true;
        break;
      }
      case ':':
        return refused("option " + typed + " needs a value");
      case '?':
        if (known_long_option(typed)) return refused("option " + typed + " takes no value");
        return refused("unknown option " + (optopt != 0 && typed.rfind("--", 0) != 0
                                                 ? std::string("-") + static_cast<char>(optopt)
                                                 : typed));
      default: {
        const ChartOption& option = CHART_OPTIONS[code - CHART_OPTION_BASE];
        std::string why;
        if (!option.read(v, &c.chart, &why)) return refused(std::string("--") + option.name + " " + why);
        c.chart_given = true;
        break;
      }
    }
  }
  for (int k = optind; k < argc; ++k) operands.push_back(argv[static_cast<size_t>(k)]);
  if (operands.size() > 1) return refused("only one save file can be given");
  if (operands.size() == 1) {
    if (!c.csv_file.empty()) return refused("a save file and --csv cannot be given together");
    if (operands[0].empty()) return refused("the save file's name is empty");
    c.save_file = operands[0];
  }
  if (c.csv_file.empty() && (c.kind_given || type_given)) return refused("--kind and --type go with --csv");
  if (c.csv_file.empty() && csv_choice)
    return refused("--x, --y, --series, --every, --bin, --decimal and --date-format go with --csv");
  if (c.dpi > 0 && !export_picture) return refused("--dpi goes with --export");
  if (picture_choice && !export_picture) return refused("--size and --lettering go with --export");
  if (plot && export_picture) return refused("--plot and --export cannot be given together");
  if ((c.pens || c.monochrome) && !plot && !export_picture) return refused("--pens and --monochrome go with --plot or --export");
  bool patterns = false;
  for (const auto& p : c.chart.patterns) patterns = patterns || p.has_value();
  // A pattern is no setting of the program's: only a chart drawn here has it.
  if (patterns && !plot && !export_picture)
    return refused("--draw's patterns go with --plot or --export; the program's own setting is lines");
  if (c.pen_colours_given && !(export_picture && c.pens))
    return refused("--pen-colours goes with --export and --pens");
  if (c.pen_colours_given && c.monochrome) return refused("--monochrome draws every pen black; give it or --pen-colours");
  // A chart of labels reads the X column as labels, whatever it holds.
  const ChartType* named = type_given ? find_chart_type(c.graph_type) : nullptr;
  if (!c.kind_given && named && named->kind == KIND_TEXT_NUMERIC) c.csv.kind = CsvKind::TextNumeric;
  // A set gets the points its chart can show: the named chart's, else the
  // chart each kind of data gets by default.
  c.csv.label_point_limit = (named ? *named : default_chart_type(KIND_TEXT_NUMERIC)).point_limit;
  c.csv.point_limit = (named ? *named : default_chart_type(KIND_NUMERIC_NUMERIC)).point_limit;
  if (plot) {
    if (c.save_file.empty() && c.csv_file.empty()) return refused("--plot needs a save file or --csv");
    c.mode = RunMode::Plot;
  } else if (export_picture) {
    if (c.save_file.empty() && c.csv_file.empty()) return refused("--export needs a save file or --csv");
    penplot::PictureFormat format;
    const std::string pictures = penplot::format_list("OUT.", ", ", " or ");
    if (!output_given) return refused("--export needs -o " + pictures);
    if (c.output == STANDARD_OUTPUT) return refused("--export writes a file: -o " + pictures);
    if (!penplot::format_of_file(c.output, &format))
      return refused("the picture's name \"" + c.output + "\" ends in none of " + penplot::format_list(".", ", ", " and "));
    c.mode = RunMode::Export;
  } else if (output_given) {
    if (c.csv_file.empty()) return refused("-o goes with --plot, --export or --csv");
    if (c.output == STANDARD_OUTPUT) return refused("a save file is written to a file: -o OUT.SAV");
    c.mode = RunMode::SaveCsv;
  }
  // Only a drawing made now shows a missing value as a break; the screens
  // and the save file hold points with values alone.
  c.csv.gaps = c.mode == RunMode::Plot || c.mode == RunMode::Export;
  // The screens and a save file keep their own lengths of the texts.
  if (c.mode == RunMode::Interactive || c.mode == RunMode::SaveCsv) c.warnings = cut_to_screen_limits(&c.chart);
  return c;
}

std::string default_plot_name(const std::string& input) {
  size_t base = input.find_last_of("/\\");
  base = base == std::string::npos ? 0 : base + 1;
  size_t dot = input.rfind('.');
  std::string stem = dot != std::string::npos && dot > base ? input.substr(0, dot) : input;
  return stem + ".PLT";
}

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
      "                      in hatchings of their own, and a legend of what is drawn\n"
      "  --monochrome        the same for black alone: with --export every pen black, with\n"
      "                      --plot no SP lines unless --pens is given too\n"
      "  --pen-colours PEN=COLOUR[,...]\n"
      "                      with --export and --pens, the colour a pen draws in: #rgb,\n"
      "                      #rrggbb or a name such as navy (pen 1 black, then blue, orange,\n"
      "                      vermilion, sky blue by default)\n"
      "  --csv FILE.csv      take the data from a CSV file: the first column the labels or\n"
      "                      X values, each further column of numbers one data set (A to E),\n"
      "                      a header row the legend titles\n";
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
  text += help_entry("--bin HOW", "mean, sum, min, max or last of consecutive rows, so that a set has at most " +
                                      std::to_string(MAX_POINTS) + " points (" + fewer_points() +
                                      " charts);\na file with more rows is summarised by mean unless --every or "
                                      "--bin says otherwise");
  text += "\nChart options, as the Options screens set them, over the state of the file:\n";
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
