#include "corvid/data/csv_cells.h"

#include "corvid/data/csv_survey.h"

namespace corvid {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The ASCII letters alone are folded, as the markers are ASCII.
char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_letters(const std::string& cell, const char* word) {
  size_t i = 0;
  for (; word[i] != '\0'; ++i)
    if (i >= cell.size() || lower_ascii(cell[i]) != word[i]) return false;
  return i == cell.size();
}

// Digits, a separator and digits again, after an optional sign, and
// nothing else.
bool digits_around(const std::string& cell, char separator) {
  size_t i = cell.empty() || (cell[0] != '-' && cell[0] != '+') ? 0 : 1;
  size_t start = i;
  while (i < cell.size() && is_digit(cell[i])) ++i;
  if (i == start || i >= cell.size() || cell[i] != separator) return false;
  size_t after = ++i;
  while (i < cell.size() && is_digit(cell[i])) ++i;
  return i > after && i == cell.size();
}

}  // namespace

bool is_missing_cell(const std::string& cell) {
  static const char* const MARKERS[] = {"na", "n/a", "nan", "null", "-", "."};
  if (cell.empty()) return true;
  // Every cell of a table is asked: a number, and any cell longer than the
  // markers, is told at its first byte or its length.
  const char first = lower_ascii(cell[0]);
  if (cell.size() > 4 || (first != 'n' && first != '-' && first != '.')) return false;
  for (const char* marker : MARKERS)
    if (same_letters(cell, marker)) return true;
  return false;
}

bool decimal_comma_number(const std::string& cell, double* value) {
  size_t comma = cell.find(',');
  if (comma == std::string::npos) {
    const size_t point = cell.rfind('.');
    if (point == std::string::npos) return cell_number(cell, value);
    // "1.234" is a thousand and more, as "1.234,0" would be; with other
    // than three digits after its last point ("488.5") it is no number.
    if (cell.size() - point - 1 != 3 || !is_digit(cell[point + 1]) || !is_digit(cell[point + 2]) ||
        !is_digit(cell[point + 3]))
      return false;
    return decimal_comma_number(cell + ",0", value);
  }
  if (cell.find(',', comma + 1) != std::string::npos) return false;
  // Points before the comma part thousands, each followed by three digits.
  std::string plain;
  size_t since_point = 0;
  bool grouped = false;
  for (size_t i = 0; i < comma; ++i) {
    char c = cell[i];
    if (c == '.') {
      if (plain.empty() || !is_digit(plain.back()) || (grouped && since_point != 3)) return false;
      grouped = true;
      since_point = 0;
      continue;
    }
    if (is_digit(c)) ++since_point;
    plain += c;
  }
  if (grouped && since_point != 3) return false;
  std::string rest = cell.substr(comma + 1);
  if (rest.find('.') != std::string::npos) return false;
  return cell_number(plain + "." + rest, value);
}

bool shows_decimal_comma(const std::string& cell) { return digits_around(cell, ','); }
bool shows_decimal_point(const std::string& cell) { return digits_around(cell, '.'); }

}  // namespace corvid
