/*
 * Cuts the bytes of a CSV file into rows of cells in one pass. The separator is settled first,
 * because it decides both where a cell ends and whether a tab is a blank. Each cell then runs to a
 * separator or a line end, while the byte index and the line count move on together, also through
 * line ends inside quotes.
 */
#include "corvid/data/csv_table.h"

namespace corvid {

namespace {

// Blanks around a cell that is not quoted are no part of it. A tab is a
// blank only where it does not part the cells.
bool is_blank(char c, char separator) { return c == ' ' || (c == '\t' && separator != '\t'); }

std::string_view trimmed(std::string_view cell, char separator) {
  while (!cell.empty() && is_blank(cell.front(), separator)) cell.remove_prefix(1);
  while (!cell.empty() && is_blank(cell.back(), separator)) cell.remove_suffix(1);
  return cell;
}

// A CR without an LF after it ends no line and stays in its cell as data.
bool is_line_end(std::string_view bytes, size_t i) {
  return bytes[i] == '\n' || (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n');
}

}  // namespace

char detect_csv_separator(std::string_view bytes) {
  int commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  bool any = false;
  for (char c : bytes) {
    // A doubled quote flips this twice, so the state after it is the one before it.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') {
      if (any || commas + semicolons + tabs > 0) break;
      continue;
    }
    if (c == ',') ++commas;
    else if (c == ';') ++semicolons;
    else if (c == '\t') ++tabs;
    else if (c != ' ' && c != '\r') any = true;
  }
  // The order of these tests settles ties: "x;1,5;2,5" has two semicolons and two commas and is
  // cut at semicolons.
  if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
  if (semicolons > 0 && semicolons >= commas) return ';';
  return ',';
}

CsvTable read_csv_table(std::string_view bytes) {
  CsvTable table;
  const char sep = table.separator = detect_csv_separator(bytes);
  int line = 1;
  size_t i = 0;
  while (i < bytes.size()) {
    CsvRow row{line, {}};
    bool row_has_text = false;
    // One cell a turn; the row ends at a line end outside quotes.
    for (;;) {
      std::string cell;
      size_t start = i;
      while (i < bytes.size() && is_blank(bytes[i], sep)) ++i;
      if (i < bytes.size() && bytes[i] == '"') {
        const int quote_line = line;
        ++i;
        for (;;) {
          if (i >= bytes.size()) {
            // The unfinished row is dropped; the rows before it stay in the table.
            table.open_quote_line = quote_line;
            return table;
          }
          if (bytes[i] == '"') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
              cell += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (bytes[i] == '\n') ++line;
          if (!(bytes[i] == '\r' && is_line_end(bytes, i))) cell += bytes[i];
          ++i;
        }
        // Set even for an empty pair of quotes, so a line holding only "" is a row.
        row_has_text = true;
        // Whatever follows the closing quote, up to the separator, joins the cell.
        size_t rest = i;
        while (i < bytes.size() && bytes[i] != sep && !is_line_end(bytes, i)) ++i;
        cell += trimmed(bytes.substr(rest, i - rest), sep);
      } else {
        i = start;
        while (i < bytes.size() && bytes[i] != sep && !is_line_end(bytes, i)) ++i;
        std::string_view plain = trimmed(bytes.substr(start, i - start), sep);
        if (!plain.empty()) row_has_text = true;
        cell = plain;
      }
      row.cells.push_back(std::move(cell));
      if (i < bytes.size() && bytes[i] == sep) {
        // Another turn follows even at the end of the bytes, so "a," gives two cells, the second
        // empty.
        ++i;
        continue;
      }
      break;
    }
    if (i < bytes.size()) {
      i += bytes[i] == '\r' ? 2 : 1;
      ++line;
    }
    if (row_has_text) table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace corvid
