/*
 * Turns the written parts of a date or time into numbers, and a whole moment into a decimal year.
 * The readers report failure by their result, and time_of_day builds on digits, which moves a
 * shared index along the text. Seconds come out with the offset already subtracted, so years_of
 * can add them to the day as they are.
 */
#include "corvid/data/date_moment.h"

#include <cctype>
#include <string>

namespace corvid {

// The month must be 1 to 12, as it indexes the table unchecked.
int days_in_month(int year, int month) {
  static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : DAYS[month - 1];
}

// The fraction is the share of that year's own length: noon on 2 July 2021 is 182.5 days of 365,
// so 2021.5.
double years_of(const Moment& m) {
  int day_of_year = m.day - 1;
  for (int k = 1; k < m.month; ++k) day_of_year += days_in_month(m.year, k);
  double days = is_leap(m.year) ? 366 : 365;
  return m.year + (day_of_year + m.seconds / 86400.0) / days;
}

// On failure the value is untouched, but the index may have moved past the digits read.
bool digits(std::string_view s, size_t* i, size_t min, size_t max, int* value, bool more_may_follow) {
  size_t start = *i;
  int v = 0;
  while (*i < s.size() && *i - start < max && std::isdigit(static_cast<unsigned char>(s[*i])))
    v = v * 10 + (s[(*i)++] - '0');
  if (*i - start < min) return false;
  if (!more_may_follow && *i < s.size() && std::isdigit(static_cast<unsigned char>(s[*i]))) return false;
  *value = v;
  return true;
}

bool time_of_day(std::string_view s, size_t i, double* seconds) {
  int h = 0, m = 0, sec = 0;
  if (!digits(s, &i, 1, 2, &h) || i >= s.size() || s[i++] != ':' || !digits(s, &i, 2, 2, &m)) return false;
  double fraction = 0;
  if (i < s.size() && s[i] == ':') {
    ++i;
    if (!digits(s, &i, 2, 2, &sec)) return false;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
      double scale = 0.1;
      size_t start = ++i;
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        fraction += (s[i++] - '0') * scale;
        scale /= 10;
      }
      if (i == start) return false;
    }
  }
  // A second of 60 is let through for leap seconds.
  if (h > 23 || m > 59 || sec > 60) return false;
  double offset = 0;
  if (i < s.size() && (s[i] == 'Z' || s[i] == 'z')) {
    ++i;
  } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    int sign = s[i++] == '-' ? -1 : 1;
    int oh = 0, om = 0;
    // More digits may follow here, so that "+0530" reads as well as "+05:30".
    if (!digits(s, &i, 2, 2, &oh, true)) return false;
    if (i < s.size() && s[i] == ':') ++i;
    if (i < s.size() && !digits(s, &i, 2, 2, &om)) return false;
    if (oh > 23 || om > 59) return false;
    offset = sign * (oh * 3600.0 + om * 60.0);
  }
  if (i != s.size()) return false;
  *seconds = h * 3600.0 + m * 60.0 + sec + fraction - offset;
  return true;
}

int month_named(const std::string& word) {
  static const char* const NAMES[12] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
  // Two letters would not tell June from July or March from May.
  if (word.size() < 3) return 0;
  std::string lower;
  for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "sept") return 9;
  for (int k = 0; k < 12; ++k)
    if (std::string(NAMES[k]).compare(0, lower.size(), lower) == 0) return k + 1;
  return 0;
}

}  // namespace corvid
