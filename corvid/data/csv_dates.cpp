#include "corvid/data/csv_dates.h"

#include <cctype>
#include <string>
#include <vector>

namespace corvid {

namespace {

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : DAYS[month - 1];
}

struct Moment {
  int year = 0, month = 1, day = 1;
  double seconds = 0;  // into the day, an offset already taken away
};

// Years reckoned from the year's first instant; a time that an offset moved
// into the day before or after stays counted from this day, as a decimal
// year does not need the calendar day it fell on.
double years_of(const Moment& m) {
  int day_of_year = m.day - 1;
  for (int k = 1; k < m.month; ++k) day_of_year += days_in_month(m.year, k);
  double days = is_leap(m.year) ? 366 : 365;
  return m.year + (day_of_year + m.seconds / 86400.0) / days;
}

// Digits at s[*i], at least min and at most max of them; unless more may
// follow, no further digit.
bool digits(std::string_view s, size_t* i, size_t min, size_t max, int* value, bool more_may_follow = false) {
  size_t start = *i;
  int v = 0;
  while (*i < s.size() && *i - start < max && std::isdigit(static_cast<unsigned char>(s[*i])))
    v = v * 10 + (s[(*i)++] - '0');
  if (*i - start < min) return false;
  if (!more_may_follow && *i < s.size() && std::isdigit(static_cast<unsigned char>(s[*i]))) return false;
  *value = v;
  return true;
}

// hh:mm, :ss, a fraction, then Z or an offset: all of s from i.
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
  if (h > 23 || m > 59 || sec > 60) return false;
  double offset = 0;
  if (i < s.size() && (s[i] == 'Z' || s[i] == 'z')) {
    ++i;
  } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    int sign = s[i++] == '-' ? -1 : 1;
    int oh = 0, om = 0;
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

bool iso_date(std::string_view s, Moment* out) {
  size_t i = 0;
  Moment m;
  if (!digits(s, &i, 4, 4, &m.year) || i >= s.size() || (s[i] != '-' && s[i] != '/')) return false;
  const char sep = s[i++];
  if (!digits(s, &i, 1, 2, &m.month)) return false;
  if (i < s.size() && s[i] == sep) {
    ++i;
    if (!digits(s, &i, 1, 2, &m.day)) return false;
    if (i < s.size()) {
      if (s[i] != 'T' && s[i] != 't' && s[i] != ' ') return false;
      size_t t = i + 1;
      while (t < s.size() && s[t] == ' ') ++t;
      if (!time_of_day(s, t, &m.seconds)) return false;
    }
  } else if (i != s.size()) {
    return false;
  }
  *out = m;
  return true;
}

int month_named(const std::string& word) {
  static const char* const NAMES[12] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
  if (word.size() < 3) return 0;
  std::string lower;
  for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "sept") return 9;
  for (int k = 0; k < 12; ++k)
    if (std::string(NAMES[k]).compare(0, lower.size(), lower) == 0) return k + 1;
  return 0;
}

bool named_month_date(std::string_view s, Moment* out) {
  std::vector<std::string> words;
  std::string time;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ' || c == ',' || c == '-' || c == '.' || c == '/') {
      ++i;
      continue;
    }
    size_t start = i;
    if (std::isdigit(static_cast<unsigned char>(c))) {
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ':')) ++i;
      std::string word(s.substr(start, i - start));
      if (word.find(':') != std::string::npos) {
        // The time ends the cell.
        if (!time.empty() || !time_of_day(s, start, &out->seconds)) return false;
        time = word;
        break;
      }
      words.push_back(word);
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
      words.emplace_back(s.substr(start, i - start));
    } else {
      return false;
    }
  }
  if (words.size() < 2 || words.size() > 3) return false;
  Moment m;
  m.seconds = out->seconds;
  int month_at = -1;
  for (size_t k = 0; k < words.size(); ++k)
    if (std::isalpha(static_cast<unsigned char>(words[k][0]))) {
      if (month_at >= 0 || !(m.month = month_named(words[k]))) return false;
      month_at = static_cast<int>(k);
    }
  if (month_at < 0) return false;
  bool have_year = false, have_day = words.size() == 2;
  for (size_t k = 0; k < words.size(); ++k) {
    if (static_cast<int>(k) == month_at) continue;
    const std::string& w = words[k];
    if (w.size() == 4 && !have_year) {
      m.year = std::stoi(w);
      have_year = true;
    } else if (w.size() <= 2 && !have_day) {
      m.day = std::stoi(w);
      have_day = true;
    } else {
      return false;
    }
  }
  if (!have_year) return false;
  *out = m;
  return true;
}

}  // namespace

bool date_in_years(std::string_view cell, double* years) {
  Moment m;
  if (cell.empty() || (!iso_date(cell, &m) && !named_month_date(cell, &m))) return false;
  if (m.month < 1 || m.month > 12 || m.day < 1 || m.day > days_in_month(m.year, m.month)) return false;
  *years = years_of(m);
  return true;
}

}  // namespace corvid
