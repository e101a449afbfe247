// Dates read by a strftime-style format, and the dates of numbers alone
// whose order of day and month the column decides.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <string>

#include "corvid/data/csv_dates.h"
#include "corvid/data/date_moment.h"

namespace corvid {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// From 1 to max digits at s[*i], as many as there are.
bool number_at(std::string_view s, size_t* i, size_t max, long long* value) {
  size_t start = *i;
  long long v = 0;
  while (*i < s.size() && *i - start < max && is_digit(s[*i])) v = v * 10 + (s[(*i)++] - '0');
  if (*i == start) return false;
  *value = v;
  return true;
}

bool month_name_at(std::string_view s, size_t* i, int* month) {
  size_t start = *i;
  while (*i < s.size() && std::isalpha(static_cast<unsigned char>(s[*i]))) ++(*i);
  *month = month_named(std::string(s.substr(start, *i - start)));
  return *month != 0;
}

// A field of 1 to max digits at s[*i] whose number lies from low to high.
bool field_at(std::string_view s, size_t* i, size_t max, long long low, long long high, int* value) {
  long long v = 0;
  if (!number_at(s, i, max, &v) || v < low || v > high) return false;
  *value = static_cast<int>(v);
  return true;
}

}  // namespace

std::string date_format_fault(const std::string& format) {
  static const std::string KNOWN = "YymdeHMSbBhjs%";
  bool any = false;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (i + 1 >= format.size()) return "ends in a lone %";
    if (KNOWN.find(format[i + 1]) == std::string::npos)
      return std::string("has %") + format[i + 1] + ", which it does not read (%Y %y %m %d %e %H %M %S %b %B %j %s)";
    if (format[i + 1] != '%') any = true;
    ++i;
  }
  if (!any) return "reads no part of a date";
  return "";
}

bool formatted_date_in_years(std::string_view s, const std::string& format, double* years) {
  Moment m;
  int hours = 0, minutes = 0, seconds = 0, day_of_year = 0;
  bool have_year = false;
  // The fields of digits alone: how many digits at the most, the bounds of
  // their number, and where it goes.
  const struct {
    char code;
    size_t digits;
    long long low, high;
    int* into;
  } numbers[] = {{'Y', 4, 0, 9999, &m.year}, {'m', 2, 0, 99, &m.month},    {'d', 2, 0, 99, &m.day},
                 {'e', 2, 0, 99, &m.day},    {'H', 2, 0, 23, &hours},      {'M', 2, 0, 59, &minutes},
                 {'S', 2, 0, 60, &seconds},  {'j', 3, 1, 366, &day_of_year}};
  size_t i = 0;
  for (size_t f = 0; f < format.size(); ++f) {
    char c = format[f];
    if (c == ' ') {
      while (i < s.size() && s[i] == ' ') ++i;
      continue;
    }
    if (c != '%' || f + 1 >= format.size()) {
      if (i >= s.size() || s[i] != c) return false;
      ++i;
      continue;
    }
    const char code = format[++f];
    // %e's day may stand after blanks.
    if (code == 'e')
      while (i < s.size() && s[i] == ' ') ++i;
    const auto number =
        std::find_if(std::begin(numbers), std::end(numbers), [code](const auto& n) { return n.code == code; });
    if (number != std::end(numbers)) {
      if (!field_at(s, &i, number->digits, number->low, number->high, number->into)) return false;
      have_year = have_year || code == 'Y';
      continue;
    }
    long long v = 0;
    switch (code) {
      case 'y':
        if (!number_at(s, &i, 2, &v)) return false;
        m.year = static_cast<int>(v < 69 ? 2000 + v : 1900 + v), have_year = true;
        break;
      case 'b':
      case 'B':
      case 'h':
        if (!month_name_at(s, &i, &m.month)) return false;
        break;
      case 's': {
        bool negative = i < s.size() && s[i] == '-';
        if (negative) ++i;
        // Seconds of some 300,000 years either way: a double's years stay
        // exact to the second, and the calendar's arithmetic in range.
        if (!number_at(s, &i, 13, &v)) return false;
        if (negative) v = -v;
        long long days = v >= 0 ? v / 86400 : -((-v + 86399) / 86400);
        long long year = 0;
        civil_from_days(days, &year, &m.month, &m.day);
        m.year = static_cast<int>(year);
        m.seconds = static_cast<double>(v - days * 86400);
        have_year = true;
        break;
      }
      case '%':
        if (i >= s.size() || s[i] != '%') return false;
        ++i;
        break;
      default:
        return false;
    }
  }
  if (i != s.size() || !have_year) return false;
  if (day_of_year != 0) {
    if (day_of_year > (is_leap(m.year) ? 366 : 365)) return false;
    m.month = 1;
    m.day = day_of_year;
    while (m.day > days_in_month(m.year, m.month)) m.day -= days_in_month(m.year, m.month++);
  }
  if (m.month < 1 || m.month > 12 || m.day < 1 || m.day > days_in_month(m.year, m.month)) return false;
  m.seconds += hours * 3600.0 + minutes * 60.0 + seconds;
  *years = years_of(m);
  return std::isfinite(*years);
}

}  // namespace corvid
