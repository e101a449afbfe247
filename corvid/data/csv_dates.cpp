/*
 * Reads a cell's text as a date and gives it as a decimal year. Each reader takes one family of
 * spellings and fills a Moment by form alone; the two public functions then check it against the
 * calendar and convert it. The caller's years is written only on success.
 */
#include "corvid/data/csv_dates.h"

#include <cctype>
#include <string>
#include <vector>

#include "corvid/data/date_moment.h"

namespace corvid {

namespace {

bool iso_date(std::string_view s, Moment* out) {
  size_t i = 0;
  Moment m;
  if (!digits(s, &i, 4, 4, &m.year) || i >= s.size() || (s[i] != '-' && s[i] != '/')) return false;
  // The second separator must repeat the first, so "2000-07/02" is refused.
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

// Splits the cell into words of digits or letters, then tells the parts by their shape, so the
// month may stand before or after the day. The caller's Moment must come in with its seconds
// unset, as a cell without a time keeps them.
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
  // The time was read straight into out, so it is carried over before m replaces the whole of it.
  m.seconds = out->seconds;
  int month_at = -1;
  for (size_t k = 0; k < words.size(); ++k)
    if (std::isalpha(static_cast<unsigned char>(words[k][0]))) {
      if (month_at >= 0 || !(m.month = month_named(words[k]))) return false;
      month_at = static_cast<int>(k);
    }
  if (month_at < 0) return false;
  // Two words can only be month and year: the day counts as given, so "Jul 20" fails for want of a
  // year.
  bool have_year = false, have_day = words.size() == 2;
  for (size_t k = 0; k < words.size(); ++k) {
    if (static_cast<int>(k) == month_at) continue;
    const std::string& w = words[k];
    // Length tells year from day: four digits are the year, one or two the day. It also keeps
    // std::stoi within range.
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

// Day, month and year (or month, day and year) of numbers alone parted by
// sep, the year of four digits, a time of day after a blank or a T.
bool numbers_date(std::string_view s, char sep, bool day_first, Moment* out) {
  size_t i = 0;
  Moment m;
  int first = 0, second = 0;
  if (!digits(s, &i, 1, 2, &first) || i >= s.size() || s[i++] != sep) return false;
  if (!digits(s, &i, 1, 2, &second) || i >= s.size() || s[i++] != sep) return false;
  if (!digits(s, &i, 4, 4, &m.year)) return false;
  if (i < s.size()) {
    if (s[i] != 'T' && s[i] != ' ') return false;
    size_t t = i + 1;
    while (t < s.size() && s[t] == ' ') ++t;
    if (!time_of_day(s, t, &m.seconds)) return false;
  }
  // The order only assigns the two numbers; 15/01/2020 read month first gives month 15, which the
  // caller's calendar check refuses.
  m.day = day_first ? first : second;
  m.month = day_first ? second : first;
  *out = m;
  return true;
}

// 2020-Q1, 2020Q1, 2020 Q1, Q1 2020, Q1-2020: the quarter's first day.
bool quarter_date(std::string_view s, Moment* out) {
  size_t q = s.find_first_of("Qq");
  if (q == std::string_view::npos || q + 1 >= s.size()) return false;
  int quarter = s[q + 1] - '0';
  if (quarter < 1 || quarter > 4) return false;
  std::string_view year;
  if (q == 0) {
    year = s.substr(2);
    if (!year.empty() && (year[0] == ' ' || year[0] == '-')) year.remove_prefix(1);
  } else {
    // With the year in front, the quarter's digit must end the cell; one separator after the year
    // is then dropped, so "2020-Q1" leaves "2020".
    if (q + 2 != s.size()) return false;
    year = s.substr(0, q);
    if (year.size() == 5 && (year[4] == ' ' || year[4] == '-')) year.remove_suffix(1);
  }
  size_t i = 0;
  Moment m;
  if (year.size() != 4 || !digits(year, &i, 4, 4, &m.year)) return false;
  // Quarter 3 gives (3 - 1) * 3 + 1 = 7, July.
  m.month = (quarter - 1) * 3 + 1;
  *out = m;
  return true;
}

// The month is tested first, so days_in_month is asked only about months 1 to 12.
bool valid(const Moment& m) {
  return m.month >= 1 && m.month <= 12 && m.day >= 1 && m.day <= days_in_month(m.year, m.month);
}

}  // namespace

bool ordered_date_in_years(std::string_view cell, DateOrder order, double* years) {
  if (order == DateOrder::Unknown) return false;
  Moment m;
  bool day_first = order == DateOrder::DayFirst;
  if (!numbers_date(cell, '/', day_first, &m) && !numbers_date(cell, '-', day_first, &m)) return false;
  if (!valid(m)) return false;
  *years = years_of(m);
  return true;
}

bool date_in_years(std::string_view cell, double* years) {
  Moment m;
  // The readers run in turn until one accepts the form. A date that then fails the calendar check
  // is refused without trying the rest.
  if (cell.empty() || (!iso_date(cell, &m) && !named_month_date(cell, &m) && !numbers_date(cell, '.', true, &m) &&
                       !quarter_date(cell, &m)))
    return false;
  if (!valid(m)) return false;
  *years = years_of(m);
  return true;
}

}  // namespace corvid
