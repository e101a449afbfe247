#include "corvid/data/csv_survey.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "corvid/data/csv_cells.h"
#include "corvid/data/csv_dates.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/utf8_text.h"

namespace corvid {

namespace {

const char* const NO_DATA = "no data: each row needs a label or X value and at least one value after it";

bool has_high_byte(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A column given by its number from 1 or by its header's name (exact, else
// without regard to case). Numbers are checked against the columns at the
// end, when all are known.
bool find_column(const std::string& column, const CsvSurvey& survey, size_t* index, std::string* error) {
  if (!column.empty() && std::all_of(column.begin(), column.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    long long n = column.size() > 6 ? 0 : std::stoll(column);
    if (n < 1) {
      *error = "no column " + column + ": columns count from 1";
      return false;
    }
    *index = static_cast<size_t>(n - 1);
    return true;
  }
  if (!survey.has_header) {
    *error = "no column \"" + column + "\": the file has no header row; give the column's number";
    return false;
  }
  for (int pass = 0; pass < 2; ++pass)
    for (size_t c = 0; c < survey.header.size(); ++c)
      if (pass == 0 ? survey.header[c] == column : lower(survey.header[c]) == lower(column)) {
        *index = c;
        return true;
      }
  std::string names;
  for (const std::string& name : survey.header) names += (names.empty() ? "" : ", ") + name;
  *error = "no column \"" + column + "\"; the header has: " + names;
  return false;
}

// What the first reading learns of each column, for choosing the value
// columns when none are named: whether it holds a number, or text alone.
struct ColumnLook {
  bool number = false;        // read with a decimal point
  bool comma_number = false;  // read with a decimal comma
  bool text = false;          // read as neither
  bool comma_text = false;
};

// How the X column's dates are written, learnt row by row: whether every
// date of numbers alone reads month first, and day first.
struct DateLook {
  bool all = true;  // every cell is a date
  bool numbers_only = false;
  bool month_first = true, day_first = true;
  int first_line = 0;  // of such a date, for the message
  std::string first;

  void take(const std::string& cell, const CsvRequest& request, int line) {
    double unused;
    if (!all) return;
    if (!request.date_format.empty()) {
      all = formatted_date_in_years(cell, request.date_format, &unused);
      if (!all) first_line = line, first = cell;
      return;
    }
    if (date_in_years(cell, &unused)) return;
    bool mf = ordered_date_in_years(cell, DateOrder::MonthFirst, &unused);
    bool df = ordered_date_in_years(cell, DateOrder::DayFirst, &unused);
    if (!mf && !df) {
      all = false;
      return;
    }
    if (!numbers_only) {
      numbers_only = true;
      first_line = line;
      first = cell;
    }
    month_first = month_first && mf;
    day_first = day_first && df;
  }
};

}  // namespace

namespace {

// Powers of ten that a double holds exactly.
constexpr double EXACT_POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t EXACT_MANTISSA = uint64_t{1} << 53;

// The common cell, "-12.5" or "3e4", without the general conversion: its
// digits as a whole number of at most 2^53 and a power of ten a double holds
// exactly are both exact, so one multiplication or division rounds once,
// correctly, and gives what the general conversion gives. False for any
// other cell (blanks, more digits, a larger exponent), which then takes the
// general path.
bool exact_number(const std::string& cell, double* value) {
  const char* p = cell.c_str();
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  uint64_t mantissa = 0;
  int digits = 0, scale = 0;
  for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
    mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    if (mantissa > EXACT_MANTISSA) return false;
  }
  if (*p == '.') {
    for (++p; *p >= '0' && *p <= '9'; ++p, ++digits, --scale) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
      if (mantissa > EXACT_MANTISSA) return false;
    }
  }
  if (digits == 0) return false;
  if (*p == 'e' || *p == 'E') {
    ++p;
    bool negative_exponent = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (!(*p >= '0' && *p <= '9')) return false;
    int exponent = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
      if (exponent > 1000) return false;
      exponent = exponent * 10 + (*p - '0');
    }
    scale += negative_exponent ? -exponent : exponent;
  }
  if (*p != '\0' || scale < -22 || scale > 22) return false;
  double v = static_cast<double>(mantissa);
  v = scale < 0 ? v / EXACT_POWERS[-scale] : v * EXACT_POWERS[scale];
  *value = negative ? -v : v;
  return true;
}

}  // namespace

bool survey_number(const CsvSurvey& survey, const std::string& cell, double* value) {
  return survey.decimal_comma ? decimal_comma_number(cell, value) : cell_number(cell, value);
}

bool survey_date(const CsvSurvey& survey, const CsvRequest& request, const std::string& cell, double* years) {
  if (!request.date_format.empty()) return formatted_date_in_years(cell, request.date_format, years);
  return date_in_years(cell, years) || ordered_date_in_years(cell, survey.date_order, years);
}

bool cell_number(const std::string& cell, double* value) {
  if (exact_number(cell, value)) return true;
  const char* end = nullptr;
  if (!platform::crt_scan_double(cell.c_str(), value, &end)) return false;
  return *end == '\0';
}

bool is_header_row(const std::vector<std::string>& cells) {
  if (cells.size() < 2) return false;
  double unused;
  bool titles = std::none_of(cells.begin() + 1, cells.end(), [&](const std::string& c) {
    return cell_number(c, &unused) || (shows_decimal_comma(c) && decimal_comma_number(c, &unused));
  });
  return titles &&
         std::any_of(cells.begin() + 1, cells.end(), [](const std::string& c) { return !is_missing_cell(c); });
}

int series_index(const std::vector<std::string>& series, const std::string& cell) {
  for (size_t s = 0; s < series.size(); ++s)
    if (series[s] == cell) return static_cast<int>(s);
  return -1;
}

CsvSurvey survey_csv(CsvReader& reader, const CsvRequest& request) {
  CsvSurvey survey;
  CsvRow row;
  bool utf8_valid = true, utf8_beyond = reader.byte_order_mark();
  auto look_at_text = [&](const std::string& text) {
    if (!utf8_valid || !has_high_byte(text)) return;
    if (platform::is_utf8_beyond_ascii(text)) utf8_beyond = true;
    else utf8_valid = false;
  };
  if (!reader.next(&row)) {
    survey.error = reader.fault().empty() ? NO_DATA : reader.fault();
    return survey;
  }
  bool first_is_data = true;
  if (is_header_row(row.cells)) {
    survey.has_header = true;
    survey.header = row.cells;
    survey.header_line = row.line;
    for (const std::string& cell : row.cells) look_at_text(cell);
    first_is_data = false;
  }
  survey.long_table = !request.series.empty();
  if (survey.long_table && !find_column(request.series, survey, &survey.series_column, &survey.error)) return survey;
  if (!request.x.empty()) {
    if (!find_column(request.x, survey, &survey.x_column, &survey.error)) return survey;
  } else {
    survey.x_column = survey.long_table && survey.series_column == 0 ? 1 : 0;
  }
  std::vector<size_t> named;
  for (const std::string& column : request.y) {
    size_t c;
    if (!find_column(column, survey, &c, &survey.error)) return survey;
    named.push_back(c);
  }
  if (survey.long_table && named.size() > 1) {
    survey.error = "a long table has one column of values: --y names one column with --series";
    return survey;
  }

  size_t columns = survey.header.size();
  long long data_rows = 0;
  bool x_numbers = request.date_format.empty(), x_comma_numbers = x_numbers;
  DateLook dates;
  long long comma_cells = 0, point_cells = 0;
  std::vector<ColumnLook> looks;
  do {
    if (first_is_data) {
      const std::vector<std::string>& cells = row.cells;
      columns = std::max(columns, cells.size());
      static const std::string EMPTY;
      const std::string& x = survey.x_column < cells.size() ? cells[survey.x_column] : EMPTY;
      double unused;
      // A row without its X is a gap, whatever the others are.
      if (!is_missing_cell(x)) {
        if (x_numbers && !cell_number(x, &unused)) x_numbers = false;
        if (x_comma_numbers && !decimal_comma_number(x, &unused)) x_comma_numbers = false;
        dates.take(x, request, row.line);
      }
      look_at_text(x);
      if (survey.long_table) {
        const std::string& name = survey.series_column < cells.size() ? cells[survey.series_column] : EMPTY;
        int s = name.empty() ? -2 : series_index(survey.series, name);
        if (s == -1 && survey.series.size() < DATA_SET_COUNT) {
          look_at_text(name);
          survey.series.push_back(name);
          survey.set_rows.push_back(0);
          s = static_cast<int>(survey.series.size()) - 1;
        }
        if (s >= 0) ++survey.set_rows[static_cast<size_t>(s)];
        else if (s == -1) ++survey.series_left_out;
      }
      ++data_rows;
      if (named.empty()) {
        if (looks.size() < cells.size()) looks.resize(cells.size());
        for (size_t c = 0; c < cells.size(); ++c) {
          ColumnLook& look = looks[c];
          if (is_missing_cell(cells[c])) continue;
          if (!look.number) (cell_number(cells[c], &unused) ? look.number : look.text) = true;
          if (!look.comma_number) (decimal_comma_number(cells[c], &unused) ? look.comma_number : look.comma_text) = true;
        }
      }
      for (size_t c = 0; c < cells.size(); ++c) {
        if (c == survey.x_column) continue;
        if (shows_decimal_comma(cells[c])) ++comma_cells;
        else if (shows_decimal_point(cells[c])) ++point_cells;
      }
    }
    first_is_data = true;
  } while (reader.next(&row));
  if (!reader.fault().empty()) {
    survey.error = reader.fault();
    return survey;
  }
  for (size_t c : named)
    if (c >= columns) {
      survey.error =
          platform::crt_format("no column %d: the file has %d", static_cast<int>(c + 1), static_cast<int>(columns));
      return survey;
    }
  if (survey.x_column >= columns && data_rows > 0) {
    survey.error = platform::crt_format("no column %d: the file has %d", static_cast<int>(survey.x_column + 1),
                                        static_cast<int>(columns));
    return survey;
  }

  // A decimal comma shows where the cells are parted by something else
  // than a comma, and no decimal point says otherwise.
  if (request.decimal != 0) survey.decimal_comma = request.decimal == ',';
  else survey.decimal_comma = reader.separator() != ',' && comma_cells > 0 && point_cells == 0;
  if (survey.decimal_comma) {
    x_numbers = x_comma_numbers;
    for (ColumnLook& look : looks) {
      look.number = look.comma_number;
      look.text = look.comma_text;
    }
  }

  if (!named.empty()) {
    survey.value_columns = named;
  } else {
    // Every column but the X and series columns; a column of text alone is
    // left out when another holds numbers (a remark or a weather word beside
    // the measurements), else its first cell is the error the user sees.
    looks.resize(columns);
    std::vector<size_t> candidates;
    for (size_t c = 0; c < columns; ++c)
      if (c != survey.x_column && !(survey.long_table && c == survey.series_column)) candidates.push_back(c);
    bool any_numbers = std::any_of(candidates.begin(), candidates.end(), [&](size_t c) { return looks[c].number; });
    for (size_t c : candidates) {
      if (any_numbers && looks[c].text && !looks[c].number) {
        std::string name = c < survey.header.size() && !survey.header[c].empty() ? " (" + survey.header[c] + ")" : "";
        survey.warnings.push_back(platform::crt_format("column %d", static_cast<int>(c + 1)) + name +
                                  " holds no numbers; left out (--y chooses the columns)");
        continue;
      }
      survey.value_columns.push_back(c);
    }
    if (survey.long_table && survey.value_columns.size() > 1) {
      survey.error = "--series needs --y to say which column holds the values";
      return survey;
    }
    if (survey.value_columns.size() > DATA_SET_COUNT) {
      survey.warnings.push_back(platform::crt_format(
          "the file has %d columns of values; only the first %d (data sets A to E) are kept",
          static_cast<int>(survey.value_columns.size()), DATA_SET_COUNT));
      survey.value_columns.resize(DATA_SET_COUNT);
    }
  }
  if (!survey.long_table) survey.set_rows.assign(survey.value_columns.size(), data_rows);
  if (survey.series_left_out > 0)
    survey.warnings.push_back(platform::crt_format(
        "more than %d series; the rows of the others (%lld) are left out", DATA_SET_COUNT, survey.series_left_out));
  if (data_rows == 0 || survey.value_columns.empty() || (survey.long_table && survey.series.empty())) {
    survey.error = NO_DATA;
    return survey;
  }

  bool numeric = request.kind == CsvKind::NumericNumeric;
  if (request.kind == CsvKind::Detect) numeric = x_numbers || dates.all;
  survey.kind = numeric ? KIND_NUMERIC_NUMERIC : KIND_TEXT_NUMERIC;
  survey.x_dates = numeric && !x_numbers && dates.all;
  // Labels that are dates are taken as dates only when the column says
  // how to read every one; else they stay the text they are.
  survey.x_date_labels = !numeric && request.date_labels && !x_numbers && dates.all &&
                         (!dates.numbers_only || dates.month_first != dates.day_first);
  if (survey.x_date_labels && dates.numbers_only)
    survey.date_order = dates.month_first ? DateOrder::MonthFirst : DateOrder::DayFirst;
  if (!request.date_format.empty() && !dates.all && request.kind != CsvKind::TextNumeric) {
    survey.error = platform::crt_format("row %d, column %d: \"", dates.first_line,
                                        static_cast<int>(survey.x_column) + 1) +
                   dates.first + "\" is no date as --date-format " + request.date_format + " writes one";
    return survey;
  }
  if (survey.x_dates && dates.numbers_only) {
    const std::string at =
        platform::crt_format("row %d, column %d: ", dates.first_line, static_cast<int>(survey.x_column) + 1);
    if (dates.month_first && dates.day_first) {
      survey.error = at + "\"" + dates.first +
                     "\" may be month first or day first, and no date of the column says which; "
                     "--date-format %m/%d/%Y or %d/%m/%Y does";
      return survey;
    }
    if (!dates.month_first && !dates.day_first) {
      survey.error = at + "the column's dates are neither all month first nor all day first; "
                          "--date-format says how they are written";
      return survey;
    }
    survey.date_order = dates.month_first ? DateOrder::MonthFirst : DateOrder::DayFirst;
  }
  survey.utf8 = utf8_valid && utf8_beyond;
  return survey;
}

}  // namespace corvid
