/*
 * Turns the program's arguments into one CommandLine: the run mode, the input and output names,
 * and the choices for the CSV data, the picture and the chart. The arguments pass through
 * getopt_long against a list joined from the program's own options and the chart options' table,
 * and the values are handed to readers that store them or give a reason to refuse. Rules about
 * combinations wait until the scan is over, so the order in which options are typed doesn't matter
 * to them; the mode is chosen last. The first fault ends the parse with a Refused result holding
 * its message. getopt keeps its place in global variables, so two parses must not overlap.
 */
#include "corvid/cli/command_line.h"

#include <getopt.h>

#include <algorithm>

#include "corvid/charts/category_table.h"
#include "corvid/charts/chart_types.h"
#include "corvid/cli/command_line_help.h"
#include "corvid/data/csv_dates.h"
#include "penplot/picture/pen_colours.h"
#include "penplot/picture/picture_format.h"
#include "platform/pc/crt_format.h"

namespace corvid {

namespace {

// Matches the name exactly, case included. The code is written on a match alone, so the caller's
// value survives an unknown name.
bool find_type(const std::string& name, int16_t* code) {
  for (const ChartType& t : chart_types)
    if (name == t.cli_name) {
      *code = t.code;
      return true;
    }
  return false;
}

// Starts from a fresh CommandLine, so nothing read before the fault reaches the caller, only the
// mode and the message.
CommandLine refused(std::string why) {
  CommandLine c;
  c.mode = RunMode::Refused;
  c.error = std::move(why);
  return c;
}

// The options of the command line itself; the chart's follow them, from
// CHART_OPTION_BASE on.
enum Code {
  // The two letters are also the short options, so -h and --help, or -o and --output, arrive at
  // the same case of the switch.
  OPT_HELP = 'h',
  OPT_OUTPUT = 'o',
  // Counting from 256 keeps these codes clear of the characters getopt_long can return, ':' and
  // '?' among them, and of the 1 that marks an operand.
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
  OPT_NO_ZERO,
  OPT_NO_ROUND_ENDS,
  OPT_NO_THINNING,
  // Option k of the chart's table gets the code 512 + k, so the program's own codes must stay
  // below 512.
  CHART_OPTION_BASE = 512,
};

// The null third field makes getopt_long return the code in the fourth. There is no closing entry
// here, as long_options() appends the chart's options first, and known_long_option() walks the
// table by its size.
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
    {"no-zero", no_argument, nullptr, OPT_NO_ZERO}, {"no-round-ends", no_argument, nullptr, OPT_NO_ROUND_ENDS},
    {"no-thinning", no_argument, nullptr, OPT_NO_THINNING},
};

std::vector<option> long_options() {
  std::vector<option> all(std::begin(OWN_OPTIONS), std::end(OWN_OPTIONS));
  for (int k = 0; k < CHART_OPTION_COUNT; ++k)
    all.push_back({CHART_OPTIONS[k].name, required_argument, nullptr, CHART_OPTION_BASE + k});
  // getopt_long finds the end of the list by this all-zero entry, so it must stay last.
  all.push_back({nullptr, 0, nullptr, 0});
  return all;
}

// The option as it was typed, without a value joined to it by "=".
std::string typed_option(const char* arg) {
  std::string text = arg;
  size_t eq = text.find('=');
  // "--title=A=B" gives "--title", cut at the first "=". A short option such as "-oa=b.sav" is
  // left whole, since there the "=" belongs to the value.
  return text.rfind("--", 0) == 0 && eq != std::string::npos ? text.substr(0, eq) : text;
}

// Tells apart the two reasons for getopt_long's '?': a name in neither table, or a known option
// without a value that was given one, as in "--plot=3".
bool known_long_option(const std::string& typed) {
  if (typed.rfind("--", 0) != 0) return false;
  std::string name = typed.substr(2);
  for (const option& o : OWN_OPTIONS)
    if (name == o.name) return true;
  return find_chart_option(name) != nullptr;
}

// Each of the CSV's choices, or why it is refused.
std::string read_csv_choice(int code, const std::string& v, CommandLine* c) {
  // An empty string means the value was accepted. On a refusal c may already be partly changed,
  // which does no harm because the caller returns refused() in its place.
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
      // "a,b" gives "a" and then "b". "a,", ",a" and "a,,b" each leave an empty column name and
      // are refused.
      for (;;) {
        size_t comma = v.find(',', start);
        std::string column = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (column.empty()) return "--y needs columns' names or numbers, between commas, not \"" + v + "\"";
        c->csv.y.push_back(column);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      // The columns are added to those of an earlier --y, so the limit is on the total over all
      // the --y options, not on one list.
      if (c->csv.y.size() > DATA_SET_COUNT) return "--y takes at most five columns (data sets A to E)";
      return "";
    }
    case OPT_EVERY: {
      int16_t n = 0;
      const char* end = nullptr;
      // At most four characters keeps the number to 9999, within an int16_t. The test of *end
      // refuses text after the number, such as "10x", and n < 1 refuses zero and negative counts.
      if (v.size() > 4 || !platform::crt_scan_int(v.c_str(), &n, &end) || *end != '\0' || n < 1)
        return "--every wants a whole number of rows from 1 to 9999, not \"" + v + "\"";
      c->csv.every = n;
      return "";
    }
    case OPT_BIN: {
      // A summary, a calendar period, or both as PERIOD:SUMMARY; a period
      // alone takes means.
      static const struct {
        const char* name;
        CsvBin bin;
      } BINS[] = {{"mean", CsvBin::Mean}, {"sum", CsvBin::Sum},   {"min", CsvBin::Min},
                  {"max", CsvBin::Max},   {"last", CsvBin::Last}, {"count", CsvBin::Count}};
      const size_t colon = v.find(':');
      const std::string period_name = colon == std::string::npos ? v : v.substr(0, colon);
      const std::string how = colon == std::string::npos ? "" : v.substr(colon + 1);
      CalendarPeriod period = calendar_period_named(period_name.c_str());
      // "month" has no colon and is a period, so summary is empty and the mean is taken. "sum" is
      // no period, so the whole value is the summary. "month:max" gives the period month and the
      // summary "max".
      const std::string summary = period == CalendarPeriod::None && colon == std::string::npos ? v : how;
      // With a colon both sides must be there: "month:" lacks its summary and "sum:max" has no
      // period before the colon, so both are refused.
      const bool period_ok = colon == std::string::npos || (period != CalendarPeriod::None && !how.empty());
      // Automatic stands here for "no summary recognised". If the loop below leaves it so, as for
      // "month:foo", the value is refused.
      CsvBin bin = summary.empty() && period != CalendarPeriod::None ? CsvBin::Mean : CsvBin::Automatic;
      for (const auto& b : BINS)
        if (summary == b.name) bin = b.bin;
      if (period_ok && bin != CsvBin::Automatic) {
        c->csv.bin = bin;
        c->csv.period = period;
        return "";
      }
      return "--bin is mean, sum, min, max, last or count, or a period (day, week, month, quarter or year) "
             "with one of them after a colon, not \"" + v + "\"";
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
  bool type_given = false, output_given = false, csv_choice = false, picture_choice = false,
       report_choice = false;
  std::vector<std::string> operands;

  std::vector<std::string> storage;
  // getopt_long wants writable char pointers, so the arguments are copied. argv and optarg point
  // into these strings, so storage must not change or go away once argv is filled. The first entry
  // stands for the program's name, which the scan skips.
  storage.reserve(args.size() + 1);
  storage.push_back("corvid");
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());
  const std::vector<option> options = long_options();

  optind = 0;  // a fresh scan, as for a new program
  // Keeps getopt from printing messages of its own; the faults are reported through refused().
  opterr = 0;
  int code;
  // The leading "-" hands over operands in their place as code 1, instead of moving them to the
  // end. The ":" after it makes a missing value come back as ':' rather than '?', so the two
  // faults get different messages.
  while ((code = getopt_long(argc, argv.data(), "-:ho:", options.data(), nullptr)) != -1) {
    // The option as typed: the argument before its value when that stands alone.
    size_t at = static_cast<size_t>(optind) - 1;
    // For "-o out.plt" the last argument consumed is the value itself, so the option is one before
    // it. For "--output=out.plt" optarg points inside the argument, the pointers differ and no
    // step back is made.
    if (optarg != nullptr && optarg == argv[at] && at >= 2) --at;
    const std::string typed = typed_option(argv[at]);
    // An option without a value and one with an empty value, as in "--csv=", both give "" here, so
    // the cases that need a name test for it.
    const std::string v = optarg ? optarg : "";
    if (code == 1) {
      operands.push_back(v);
      continue;
    }
    switch (code) {
      // Help and version end the scan at once: options after them are not looked at, but a fault
      // before them has already been refused.
      case OPT_HELP:
        c.mode = RunMode::Help;
        return c;
      case OPT_VERSION:
        c.mode = RunMode::Version;
        return c;
      case OPT_PLOT: plot = true; break;
      case OPT_EXPORT: export_picture = true; break;
      case OPT_CSV:
        // An empty csv_file means that --csv was not given, here and in the checks after the scan,
        // which is why an empty name is refused.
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
        // --kind is left out because kind_given already records it, and it shares its own message
        // with --type.
        if (code != OPT_KIND) csv_choice = true;
        break;
      }
      case OPT_NO_ZERO:
      case OPT_NO_ROUND_ENDS:
      case OPT_NO_THINNING:
        if (code == OPT_NO_ZERO) c.report.bars_from_zero = false;
        if (code == OPT_NO_ROUND_ENDS) c.report.round_ends = false;
        if (code == OPT_NO_THINNING) c.report.thin_labels = false;
        report_choice = true;
        break;
      case ':':
        return refused("option " + typed + " needs a value");
      case '?':
        // A missing value came back as ':', so a name found in the tables can only be here for a
        // value it doesn't take.
        if (known_long_option(typed)) return refused("option " + typed + " takes no value");
        // For an unknown short option optopt holds its letter, and the message names that letter
        // alone, not the whole argument. An unknown long option is named as typed.
        return refused("unknown option " + (optopt != 0 && typed.rfind("--", 0) != 0
                                                 ? std::string("-") + static_cast<char>(optopt)
                                                 : typed));
      default: {
        // Takes off the base again: code 514 is entry 2, y-title. A new code of the program's own
        // needs a case above, or it would land here and index outside the table.
        const ChartOption& option = CHART_OPTIONS[code - CHART_OPTION_BASE];
        std::string why;
        if (!option.read(v, &c.chart, &why)) return refused(std::string("--") + option.name + " " + why);
        c.chart_given = true;
        break;
      }
    }
  }
  // Arguments after "--" are not handed over by the scan, so they are collected here. This lets a
  // save file's name begin with a dash.
  for (int k = optind; k < argc; ++k) operands.push_back(argv[static_cast<size_t>(k)]);
  if (operands.size() > 1) return refused("only one save file can be given");
  if (operands.size() == 1) {
    // "--csv data.csv --export chart.png" means the picture: say how to name it.
    if (!c.csv_file.empty() && (plot || export_picture) && !output_given)
      return refused(operands[0] + " is no save file, as a CSV file is given; the output is named with -o (" +
                     (plot ? "--plot -o " : "--export -o ") + operands[0] + ")");
    if (!c.csv_file.empty()) return refused("a save file and --csv cannot be given together");
    if (operands[0].empty()) return refused("the save file's name is empty");
    c.save_file = operands[0];
  }
  if (c.csv_file.empty() && (c.kind_given || type_given)) return refused("--kind and --type go with --csv");
  if (c.csv_file.empty() && csv_choice)
    return refused("--x, --y, --series, --every, --bin, --decimal and --date-format go with --csv");
  if (c.csv_file.empty() && report_choice)
    return refused("--no-zero, --no-round-ends and --no-thinning go with --csv");
  if (c.dpi > 0 && !export_picture) return refused("--dpi goes with --export");
  if (picture_choice && !export_picture) return refused("--size and --lettering go with --export");
  if (plot && export_picture) return refused("--plot and --export cannot be given together");
  // In the program, the pens are View's: its Plot writes the file it always wrote.
  const bool in_terminal = !plot && !export_picture && !output_given;
  // What this refuses is -o without --plot or --export, the run that writes a save file, since no
  // pens draw there.
  if ((c.pens || c.monochrome) && !plot && !export_picture && !in_terminal)
    return refused("--pens and --monochrome go with --plot, --export or the program's View");
  bool patterns = false;
  for (const auto& p : c.chart.patterns) patterns = patterns || p.has_value();
  // A pattern is no setting of the program's: only a chart drawn here, or
  // the View of a program started with pens, has it.
  if (patterns && !plot && !export_picture && !(in_terminal && (c.pens || c.monochrome)))
    return refused("--draw's patterns go with --plot, --export or --pens; the program's own setting is lines");
  // The colours belong to the pens, so --pens is needed too. With --plot they are refused even
  // when --pens is given.
  if (c.pen_colours_given && !(c.pens && (export_picture || in_terminal)))
    return refused("--pen-colours goes with --pens and --export or the program's View");
  if (c.pen_colours_given && c.monochrome) return refused("--monochrome draws every pen black; give it or --pen-colours");
  // A chart of labels reads the X column as labels, whatever it holds.
  const ChartType* named = type_given ? find_chart_type(c.graph_type) : nullptr;
  // An explicit --kind wins over the chart's own kind. A named chart of numeric data leaves the
  // kind as it was.
  if (!c.kind_given && named && named->kind == KIND_TEXT_NUMERIC) c.csv.kind = CsvKind::TextNumeric;
  // A set gets the points its chart can show: the named chart's, else the
  // chart each kind of data gets by default.
  c.csv.label_point_limit = (named ? *named : default_chart_type(KIND_TEXT_NUMERIC)).point_limit;
  // With --type both limits come from the named chart. Without it, each comes from the default
  // chart of its own kind of data.
  c.csv.point_limit = (named ? *named : default_chart_type(KIND_NUMERIC_NUMERIC)).point_limit;
  // If none of the three branches applies, the mode keeps the value CommandLine starts with.
  if (plot) {
    if (c.save_file.empty() && c.csv_file.empty()) return refused("--plot needs a save file or --csv");
    c.mode = RunMode::Plot;
  } else if (export_picture) {
    if (c.save_file.empty() && c.csv_file.empty()) return refused("--export needs a save file or --csv");
    penplot::PictureFormat format;
    const std::string pictures = penplot::format_list("OUT.", ", ", " or ");
    if (!output_given) return refused("--export needs -o " + pictures);
    if (c.output == STANDARD_OUTPUT) return refused("--export writes a file: -o " + pictures);
    // The format is read only to check the name's ending before any work is done; it is not kept,
    // just the file name in c.output.
    if (!penplot::format_of_file(c.output, &format))
      return refused("the picture's name \"" + c.output + "\" ends in none of " + penplot::format_list(".", ", ", " and "));
    c.mode = RunMode::Export;
  } else if (output_given) {
    // A save file given together with -o alone ends here, since csv_file is empty then.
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

// "dir/run.sav" gives "dir/run.PLT". A dot counts only after the first character of the file's own
// name, so "a/b.c/data" becomes "a/b.c/data.PLT" and ".sav" becomes ".sav.PLT". Both kinds of
// slash end a directory.
std::string default_plot_name(const std::string& input) {
  size_t base = input.find_last_of("/\\");
  base = base == std::string::npos ? 0 : base + 1;
  size_t dot = input.rfind('.');
  std::string stem = dot != std::string::npos && dot > base ? input.substr(0, dot) : input;
  return stem + ".PLT";
}

}  // namespace corvid
