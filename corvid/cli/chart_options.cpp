#include "corvid/cli/chart_options.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "penplot/plot_file/plot_file_format.h"
#include "platform/pc/cp437.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/utf8_text.h"

namespace corvid {

namespace {

std::string quoted(const std::string& value) { return "\"" + value + "\""; }

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A number as the axis screens read their answer ("%lf": the number at the
// start, whatever follows it).
bool screen_number(const std::string& value, double* number) {
  return platform::crt_scan_double(value.c_str(), number, nullptr);
}

// Code-page-437 bytes as the terminal shows them, for a message.
std::string as_utf8(const std::string& cp437) {
  std::string out;
  for (char c : cp437) platform::append_utf8(out, platform::cp437_to_unicode(static_cast<uint8_t>(c)));
  return out;
}

// A text as typed at a prompt of max characters: code page 437, from UTF-8
// where the command line is UTF-8 beyond ASCII. A character code page 437
// lacks becomes its nearest, or "?", and the options' note says so once
// (without the options, in a name, it is refused); one a prompt cannot take (a control character, a double quote, which
// would end the text in a save file) is refused.
bool screen_text(const std::string& value, size_t max, std::string* text, std::string* why, ChartOptions* o) {
  platform::Cp437Text mapped = o ? platform::text_as_cp437_nearest(value) : platform::text_as_cp437(value);
  if (!o && mapped.first_unmapped_line != 0) {
    *why = "holds a character that code page 437 lacks: " + quoted(value);
    return false;
  }
  if (mapped.first_nearest_line != 0 || mapped.first_unmapped_line != 0) {
    // A curly double quote drawn straight would end the text in a save file.
    if (value.find('"') == std::string::npos)
      for (char& c : mapped.bytes)
        if (c == '"') c = '\'';
    if (o->nearest_note.empty())
      o->nearest_note = quoted(value) + " has characters that code page 437 lacks; drawn as " +
                        quoted(as_utf8(mapped.bytes)) + (mapped.first_unmapped_line != 0 ? ", \"?\" where none is near" : "");
  }
  for (char c : mapped.bytes) {
    if (static_cast<unsigned char>(c) < 32) {
      *why = "holds a control character";
      return false;
    }
    if (c == '"') {
      *why = "holds a double quote, which a save file cannot keep: " + quoted(value);
      return false;
    }
  }
  if (mapped.bytes.size() > max) {
    *why = platform::crt_format("is at most %d characters, not %d: ", static_cast<int>(max),
                                static_cast<int>(mapped.bytes.size())) +
           quoted(value);
    return false;
  }
  *text = mapped.bytes;
  return true;
}

// "A=TEXT": the set's letter (A to E, either case) and what follows the "=".
bool set_and_value(const std::string& value, int* set, std::string* rest, std::string* why) {
  if (value.size() < 2 || value[1] != '=' || std::toupper(static_cast<unsigned char>(value[0])) < 'A' ||
      std::toupper(static_cast<unsigned char>(value[0])) > 'E') {
    *why = "wants a set A to E, then =, not " + quoted(value);
    return false;
  }
  *set = std::toupper(static_cast<unsigned char>(value[0])) - 'A';
  *rest = value.substr(2);
  return true;
}

// A name of a menu's items, without regard to case; the code is its index.
bool menu_item(const std::string& value, const char* const* names, int count, const char* list, int16_t* code,
               std::string* why) {
  for (int k = 0; k < count; ++k)
    if (lower(value) == names[k]) {
      *code = static_cast<int16_t>(k);
      return true;
    }
  *why = std::string("is ") + list + ", not " + quoted(value);
  return false;
}

template <size_t MAX, std::optional<std::string> ChartOptions::*FIELD>
bool read_title(const std::string& value, ChartOptions* o, std::string* why) {
  std::string text;
  if (!screen_text(value, MAX, &text, why, o)) return false;
  o->*FIELD = text;
  return true;
}

template <AxisOptions ChartOptions::*AXIS, size_t MAX>
bool read_axis_title(const std::string& value, ChartOptions* o, std::string* why) {
  std::string text;
  if (!screen_text(value, MAX, &text, why, o)) return false;
  (o->*AXIS).title = text;
  return true;
}

// A plot file's coordinates stay within PLOT_MAX_COORDINATE of the origin,
// which penplot reads; an axis of at most a tenth of that leaves room for
// its labels and titles and the legend beside it.
constexpr double AXIS_LENGTH_MAX = 1000;
static_assert(AXIS_LENGTH_MAX * 10 <= penplot::PLOT_MAX_COORDINATE, "an axis on the plot file's page");

template <AxisOptions ChartOptions::*AXIS>
bool read_length(const std::string& value, ChartOptions* o, std::string* why) {
  double v;
  if (!screen_number(value, &v)) {
    *why = "wants a length in inches, not " + quoted(value);
    return false;
  }
  if (std::fabs(v) > AXIS_LENGTH_MAX) {
    *why = platform::crt_format("is at most %d inches either way, not ", static_cast<int>(AXIS_LENGTH_MAX)) +
           quoted(value);
    return false;
  }
  (o->*AXIS).length = v;
  return true;
}

// A bound or spacing: a number, or auto (the screens' empty answer).
enum Bound { LOWER, UPPER, SPACING };

template <AxisOptions ChartOptions::*AXIS, Bound WHICH>
bool read_bound(const std::string& value, ChartOptions* o, std::string* why) {
  double v;
  if (value.empty() || lower(value) == "auto") {
    v = WHICH == LOWER ? AUTO_LOWER : WHICH == UPPER ? AUTO_UPPER : AUTO_SPACING;
  } else if (!screen_number(value, &v)) {
    *why = "wants a number or auto, not " + quoted(value);
    return false;
  }
  AxisOptions& axis = o->*AXIS;
  (WHICH == LOWER ? axis.lower : WHICH == UPPER ? axis.upper : axis.spacing) = v;
  return true;
}

template <AxisOptions ChartOptions::*AXIS>
bool read_format(const std::string& value, ChartOptions* o, std::string* why) {
  static const char* const NAMES[] = {"fixed", "scientific", "currency", "percent"};
  int16_t code;
  if (!menu_item(value, NAMES, 4, "fixed, scientific, currency or percent", &code, why)) return false;
  (o->*AXIS).label_format = code;
  return true;
}

// As the digits prompt reads its answer ("%d"); the label formats then
// hold the count to 0 to 9.
template <AxisOptions ChartOptions::*AXIS>
bool read_digits(const std::string& value, ChartOptions* o, std::string* why) {
  int16_t digits;
  if (!platform::crt_scan_int(value.c_str(), &digits, nullptr)) {
    *why = "wants a whole number of digits, not " + quoted(value);
    return false;
  }
  (o->*AXIS).digits = digits;
  return true;
}

bool read_legend(const std::string& value, ChartOptions* o, std::string* why) {
  int set;
  std::string text, title;
  if (!set_and_value(value, &set, &text, why) || !screen_text(text, LONG_TEXT_MAX, &title, why, o)) return false;
  o->legends[set] = title;
  return true;
}

// The representation as the Options screen names it, or a line alone in a
// pattern, which only the command line's runs draw.
bool read_draw(const std::string& value, ChartOptions* o, std::string* why) {
  static const char* const NAMES[] = {"lines", "symbols", "both"};
  int set;
  std::string name;
  int16_t code;
  if (!set_and_value(value, &set, &name, why)) return false;
  LinePattern pattern;
  if (line_pattern_named(lower(name), &pattern)) {
    o->representations[set] = REP_LINES;
    o->patterns[set] = pattern;
    return true;
  }
  if (!menu_item(name, NAMES, 3, "A=lines, symbols, both or a line's pattern: dashed, dotted, dash-dot, long-dash or solid (A to E)", &code, why))
    return false;
  o->representations[set] = code;
  return true;
}

bool read_grid(const std::string& value, ChartOptions* o, std::string* why) {
  static const char* const NAMES[] = {"horizontal", "vertical", "both", "neither"};
  int16_t code;
  if (!menu_item(value, NAMES, 4, "horizontal, vertical, both or neither", &code, why)) return false;
  o->grid = code;
  return true;
}

// As the Symbol Set screen takes a name: at most 14 characters typed, and
// ".SYM" added to a name without a period, as far as the setting holds.
bool read_symbols(const std::string& value, ChartOptions* o, std::string* why) {
  std::string name;
  if (!screen_text(value, SYMBOL_SET_MAX - 1, &name, why, nullptr)) return false;
  if (name.find('.') == std::string::npos) name += ".SYM";
  o->symbol_set = name.substr(0, SYMBOL_SET_MAX);
  return true;
}

void apply_axis(const AxisOptions& a, AxisSettings* axis) {
  if (a.title) copy_text(axis->title, sizeof axis->title, a.title->c_str());
  if (a.length) axis->length = *a.length;
  if (a.lower) axis->lower = *a.lower;
  if (a.upper) axis->upper = *a.upper;
  if (a.spacing) axis->spacing = *a.spacing;
  if (a.label_format) axis->label_format = *a.label_format;
  if (a.digits) axis->digits = *a.digits;
}

}  // namespace

const ChartOption CHART_OPTIONS[] = {
    {"title", "TEXT", "the chart's title (at most 120 characters; 34 on the screens)",
     read_title<LONG_TEXT_MAX, &ChartOptions::title>},
    {"x-title", "TEXT", "the X axis title (at most 120; 34 on the screens)", read_axis_title<&ChartOptions::x, LONG_TEXT_MAX>},
    {"y-title", "TEXT", "the Y axis title (at most 120; 22 on the screens)", read_axis_title<&ChartOptions::y, LONG_TEXT_MAX>},
    {"x-length", "INCHES", "the X axis length (default 6)", read_length<&ChartOptions::x>},
    {"x-min", "N|auto", "the X axis lower bound", read_bound<&ChartOptions::x, LOWER>},
    {"x-max", "N|auto", "the X axis upper bound", read_bound<&ChartOptions::x, UPPER>},
    {"x-step", "N|auto", "the spacing of the X axis labels",
     read_bound<&ChartOptions::x, SPACING>},
    {"x-format", "FORMAT", "fixed, scientific, currency or percent", read_format<&ChartOptions::x>},
    {"x-digits", "N", "digits after the decimal point (0 to 9)", read_digits<&ChartOptions::x>},
    {"y-length", "INCHES", "the Y axis length (default 6)", read_length<&ChartOptions::y>},
    {"y-min", "N|auto", "the Y axis lower bound", read_bound<&ChartOptions::y, LOWER>},
    {"y-max", "N|auto", "the Y axis upper bound", read_bound<&ChartOptions::y, UPPER>},
    {"y-step", "N|auto", "the spacing of the Y axis labels",
     read_bound<&ChartOptions::y, SPACING>},
    {"y-format", "FORMAT", "fixed, scientific, currency or percent", read_format<&ChartOptions::y>},
    {"y-digits", "N", "digits after the decimal point (0 to 9)", read_digits<&ChartOptions::y>},
    {"legend", "A=TEXT", "set A's legend title (A to E; empty: none); again for more sets", read_legend},
    {"draw", "A=HOW", "how set A is drawn: lines, symbols or both, or its line alone dashed, dotted, dash-dot, long-dash or solid; again for more sets", read_draw},
    {"grid", "WHICH", "grid lines: horizontal, vertical, both or neither", read_grid},
    {"symbols", "FILE.SYM", "the symbol set named in the plot file (.SYM added without a period)", read_symbols},
};
const int CHART_OPTION_COUNT = static_cast<int>(sizeof CHART_OPTIONS / sizeof CHART_OPTIONS[0]);

const ChartOption* find_chart_option(const std::string& name) {
  for (const ChartOption& option : CHART_OPTIONS)
    if (name == option.name) return &option;
  return nullptr;
}

void apply_chart_options(const ChartOptions& o, ChartState& state) {
  ChartSettings* s = &state.settings;
  DataSet (&sets)[DATA_SET_COUNT] = state.data_sets;
  if (o.title) copy_text(s->graph_title, sizeof s->graph_title, o.title->c_str());
  apply_axis(o.x, &s->x_axis);
  apply_axis(o.y, &s->y_axis);
  if (o.grid) s->grid = *o.grid;
  if (o.symbol_set) copy_text(s->symbol_set, sizeof s->symbol_set, o.symbol_set->c_str());
  for (int k = 0; k < DATA_SET_COUNT; ++k) {
    DataSet& ds = sets[k];
    if (o.legends[k]) {
      copy_text(ds.legend_title, sizeof ds.legend_title, o.legends[k]->c_str());
      ds.has_legend = !o.legends[k]->empty();
    }
    if (o.representations[k]) ds.representation = *o.representations[k];
  }
}

namespace {

// The text cut to max characters, and what was left out said.
void cut_text(std::optional<std::string>& text, size_t max, const std::string& option,
              std::vector<std::string>* notes) {
  if (!text || text->size() <= max) return;
  std::string left_out;
  for (size_t k = max; k < text->size(); ++k)
    platform::append_utf8(left_out, platform::cp437_to_unicode(static_cast<uint8_t>((*text)[k])));
  notes->push_back(option + platform::crt_format(" keeps %d characters on the screens and in a save file; left out: ",
                                                 static_cast<int>(max)) +
                   quoted(left_out));
  text->resize(max);
}

}  // namespace

std::vector<std::string> cut_to_screen_limits(ChartOptions* options) {
  std::vector<std::string> notes;
  cut_text(options->title, GRAPH_TITLE_MAX, "--title", &notes);
  cut_text(options->x.title, X_TITLE_MAX, "--x-title", &notes);
  cut_text(options->y.title, Y_TITLE_TYPED_MAX, "--y-title", &notes);
  for (int k = 0; k < DATA_SET_COUNT; ++k)
    cut_text(options->legends[k], LEGEND_TITLE_MAX, std::string("--legend ") + static_cast<char>('A' + k), &notes);
  return notes;
}

}  // namespace corvid
