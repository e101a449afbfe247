#include "corvid/data/csv_import.h"

#include <algorithm>
#include <cstring>

#include "corvid/data/csv_table.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/utf8_text.h"

namespace corvid {

namespace {

// The sets are built here and copied over the caller's only when the whole
// file has read through.
DataSet new_sets[DATA_SET_COUNT];

// A whole cell that reads as a number, and nothing else.
bool cell_number(const std::string& cell, double* value) {
  const char* end = nullptr;
  if (!platform::crt_scan_double(cell.c_str(), value, &end)) return false;
  return *end == '\0';
}

bool is_number(const std::string& cell) {
  double unused;
  return cell_number(cell, &unused);
}

// How a cell shows in a message: its first characters, in the file's own
// encoding, which the user's terminal shows best.
std::string quoted_for_message(const std::string& cell) {
  constexpr size_t SHOWN = 24;
  return "\"" + (cell.size() > SHOWN ? cell.substr(0, SHOWN) + "..." : cell) + "\"";
}

class TextCells {
 public:
  explicit TextCells(bool utf8) : utf8_(utf8) {}

  // The cell as a label or title of at most max characters: in code page
  // 437, a double quote made a single one (the save file keeps texts between
  // double quotes) and control characters (line ends in a quoted cell, a
  // Ctrl-Z that would end the save file) made blanks.
  void store(const std::string& cell, int line, char* dest, int max) {
    std::string text = cell;
    if (utf8_) {
      platform::Cp437Text mapped = platform::utf8_to_cp437(cell);
      if (mapped.first_unmapped_line != 0 && unmapped_line_ == 0) unmapped_line_ = line;
      text = mapped.bytes;
    }
    for (char& c : text) {
      if (c == '"') c = '\'';
      if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    copy_text(dest, max + 1, text.c_str());
  }

  int unmapped_line() const { return unmapped_line_; }

 private:
  bool utf8_;
  int unmapped_line_ = 0;
};

std::string failure_at(int line, int column, const std::string& cell) {
  return platform::crt_format("row %d, column %d: %s is not a number", line, column,
                              quoted_for_message(cell).c_str());
}

}  // namespace

CsvImport import_csv(std::string_view bytes, CsvKind kind, DataSet (&sets)[DATA_SET_COUNT]) {
  CsvImport result;
  CsvTable table = read_csv_table(bytes);
  if (table.open_quote_line != 0) {
    result.error = platform::crt_format("row %d: a quoted cell is not closed", table.open_quote_line);
    return result;
  }
  std::vector<CsvRow>& rows = table.rows;
  const CsvRow* header = nullptr;
  if (!rows.empty() && rows[0].cells.size() >= 2) {
    const std::vector<std::string>& first = rows[0].cells;
    bool titles = std::none_of(first.begin() + 1, first.end(), is_number) &&
                  std::any_of(first.begin() + 1, first.end(), [](const std::string& c) { return !c.empty(); });
    if (titles) header = &rows[0];
  }
  const size_t first_data = header ? 1 : 0;
  size_t data_rows = rows.size() - first_data;
  size_t columns = header ? header->cells.size() : 0;
  for (size_t r = first_data; r < rows.size(); ++r) columns = std::max(columns, rows[r].cells.size());
  if (data_rows == 0 || columns < 2) {
    result.error = "no data: each row needs a label or X value and at least one value after it";
    return result;
  }
  if (data_rows > MAX_POINTS) {
    result.warnings.push_back(platform::crt_format(
        "the file has %d rows of data; only the first %d are kept", static_cast<int>(data_rows), MAX_POINTS));
    data_rows = MAX_POINTS;
  }
  size_t set_count = columns - 1;
  if (set_count > DATA_SET_COUNT) {
    result.warnings.push_back(platform::crt_format(
        "the file has %d columns of values; only the first %d (data sets A to E) are kept",
        static_cast<int>(set_count), DATA_SET_COUNT));
    set_count = DATA_SET_COUNT;
  }
  const CsvRow* data = rows.data() + first_data;

  bool numeric = kind == CsvKind::NumericNumeric;
  if (kind == CsvKind::Detect)
    numeric = std::all_of(data, data + data_rows, [](const CsvRow& row) { return is_number(row.cells[0]); });
  result.kind = numeric ? KIND_NUMERIC_NUMERIC : KIND_TEXT_NUMERIC;

  TextCells text(platform::is_utf8_beyond_ascii(bytes));
  std::memcpy(new_sets, sets, sizeof new_sets);
  for (DataSet& ds : new_sets) {
    ds.count = 0;
    ds.kind = result.kind;
    ds.representation = REP_BOTH;
    ds.has_legend = false;
    ds.legend_title[0] = '\0';
  }
  if (header) {
    for (size_t s = 0; s < set_count && s + 1 < header->cells.size(); ++s) {
      DataSet& ds = new_sets[s];
      text.store(header->cells[s + 1], header->line, ds.legend_title, LEGEND_TITLE_MAX);
      ds.has_legend = ds.legend_title[0] != '\0';
    }
  }
  for (size_t r = 0; r < data_rows; ++r) {
    const CsvRow& row = data[r];
    double x = 0;
    if (numeric && !cell_number(row.cells[0], &x)) {
      result.error = failure_at(row.line, 1, row.cells[0]);
      return result;
    }
    for (size_t s = 0; s < set_count && s + 1 < row.cells.size(); ++s) {
      const std::string& cell = row.cells[s + 1];
      if (cell.empty()) continue;
      DataSet& ds = new_sets[s];
      DataPoint& point = ds.points[ds.count];
      if (!cell_number(cell, &point.y)) {
        result.error = failure_at(row.line, static_cast<int>(s) + 2, cell);
        return result;
      }
      if (numeric)
        point.x = x;
      else
        text.store(row.cells[0], row.line, point.label, LABEL_MAX);
      ++ds.count;
    }
  }
  if (text.unmapped_line() != 0)
    result.warnings.push_back(platform::crt_format(
        "row %d: characters that code page 437 does not have became \"?\"", text.unmapped_line()));
  for (const DataSet& ds : new_sets)
    if (ds.count > 0) ++result.sets;
  std::memcpy(sets, new_sets, sizeof new_sets);
  result.ok = true;
  return result;
}

}  // namespace corvid
