#include "corvid/cli/command_line.h"

#include "corvid/charts/chart_types.h"
#include "penplot/picture_format.h"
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

CommandLine refused(std::string why) {
  CommandLine c;
  c.mode = RunMode::Refused;
  c.error = std::move(why);
  return c;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine c;
  bool plot = false, export_picture = false;
  bool kind_given = false, type_given = false, output_given = false;
  std::vector<std::string> operands;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inline_value = false;
    if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
      value = arg.substr(arg.find('=') + 1);
      arg = arg.substr(0, arg.find('='));
      inline_value = true;
    }
    auto takes_value = [&](std::string* into) {
      if (inline_value) {
        *into = value;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      *into = args[++i];
      return true;
    };
    if (arg == "--") {
      operands.insert(operands.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    bool flag = arg == "--help" || arg == "-h" || arg == "--version" || arg == "--plot" || arg == "--export";
    if (flag && inline_value) return refused("option " + arg + " takes no value");
    // Read left to right, as getopt would: help or the version is given at
    // once, whatever follows.
    if (arg == "--help" || arg == "-h" || arg == "--version") {
      c.mode = arg == "--version" ? RunMode::Version : RunMode::Help;
      return c;
    }
    if (arg == "--plot") {
      plot = true;
    } else if (arg == "--export") {
      export_picture = true;
    } else if (arg == "--csv" || arg == "-o" || arg == "--output" || arg == "--kind" || arg == "--type" ||
               arg == "--dpi") {
      std::string v;
      if (!takes_value(&v)) return refused("option " + arg + " needs a value");
      if (arg == "--csv") {
        if (!c.csv_file.empty()) return refused("only one --csv file can be read");
        if (v.empty()) return refused("option --csv needs a file name");
        c.csv_file = v;
      } else if (arg == "--kind") {
        if (v != "text" && v != "numeric") return refused("--kind is text or numeric, not \"" + v + "\"");
        c.kind = v == "text" ? CsvKind::TextNumeric : CsvKind::NumericNumeric;
        kind_given = true;
      } else if (arg == "--type") {
        if (!find_type(v, &c.graph_type))
          return refused("--type is xy, bar, stacked, line or pie, not \"" + v + "\"");
        type_given = true;
      } else if (arg == "--dpi") {
        // As penplot takes it.
        const char* end = nullptr;
        if (!platform::crt_scan_double(v.c_str(), &c.dpi, &end) || *end != '\0' || !(c.dpi > 0) ||
            c.dpi > penplot::MAX_DPI)
          return refused("--dpi wants a number above 0 and up to " + platform::crt_format("%.0f", penplot::MAX_DPI) +
                         ", not \"" + v + "\"");
      } else {
        if (v.empty()) return refused("option " + arg + " needs a file name");
        c.output = v;
        output_given = true;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return refused("unknown option " + args[i]);
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.size() > 1) return refused("only one save file can be given");
  if (operands.size() == 1) {
    if (!c.csv_file.empty()) return refused("a save file and --csv cannot be given together");
    if (operands[0].empty()) return refused("the save file's name is empty");
    c.save_file = operands[0];
  }
  if (c.csv_file.empty() && (kind_given || type_given)) return refused("--kind and --type go with --csv");
  if (c.dpi > 0 && !export_picture) return refused("--dpi goes with --export");
  if (plot && export_picture) return refused("--plot and --export cannot be given together");
  if (plot) {
    if (c.save_file.empty() && c.csv_file.empty()) return refused("--plot needs a save file or --csv");
    c.mode = RunMode::Plot;
  } else if (export_picture) {
    if (c.save_file.empty() && c.csv_file.empty()) return refused("--export needs a save file or --csv");
    penplot::PictureFormat format;
    if (!output_given) return refused("--export needs -o OUT.svg, OUT.pdf or OUT.png");
    if (!penplot::format_of_file(c.output, &format))
      return refused("the picture's name \"" + c.output + "\" ends in none of .svg, .pdf and .png");
    c.mode = RunMode::Export;
  } else if (output_given) {
    if (c.csv_file.empty()) return refused("-o goes with --plot, --export or --csv");
    c.mode = RunMode::SaveCsv;
  }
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
         "       corvid --plot FILE.SAV [-o OUT.PLT]\n"
         "       corvid --export FILE.SAV -o OUT.svg|OUT.pdf|OUT.png [--dpi N]\n"
         "       corvid --csv FILE.csv [--kind text|numeric] [--type TYPE] [--plot|--export] [-o OUT]\n"
         "       corvid --help | --version\n";
}

std::string help_text() {
  return "corvid: charts from small tables of numbers, in a terminal.\n\n" + usage_text() +
         "\n"
         "  FILE.SAV            start with the state of this save file, as Xtract restores it\n"
         "  --plot              write the plot file that Plot would write, without a screen\n"
         "  --export            draw the chart straight into a picture, the one penplot makes of\n"
         "                      the plot file; -o names it, its extension (.svg, .pdf, .png)\n"
         "                      gives the format\n"
         "  --dpi N             the resolution of an exported PNG, dots per inch (default 150)\n"
         "  --csv FILE.csv      take the data from a CSV file: the first column the labels or\n"
         "                      X values, each further column one data set (A to E), a header\n"
         "                      row the legend titles\n"
         "  --kind text|numeric Text-Numeric or Numeric-Numeric data (by default Numeric-Numeric\n"
         "                      when every cell of the first column is a number)\n"
         "  --type TYPE         the chart: xy, bar, stacked, line or pie (by default xy for\n"
         "                      Numeric-Numeric data, bar for Text-Numeric)\n"
         "  -o, --output OUT    the plot file to write with --plot (by default the input's name\n"
         "                      with .PLT); the picture with --export; with --csv alone, the\n"
         "                      save file to write\n"
         "  -h, --help          show this help\n"
         "  --version           show the version\n"
         "\n"
         "Without --plot, --export or -o, corvid starts in the terminal. See corvid(1) for the keys.\n";
}

std::string version_text() { return std::string("corvid ") + SUITE_VERSION + "\n"; }

}  // namespace corvid
