#include "corvid/data/csv_import.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "corvid/data/csv_dates.h"
#include "corvid/data/csv_survey.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/utf8_text.h"

namespace corvid {

namespace {

// The sets are built here and copied over the caller's only when the whole
// file has read through.
DataSet new_sets[DATA_SET_COUNT];

// How a cell shows in a message: its first characters, in the file's own
// encoding, which the user's terminal shows best.
std::string quoted_for_message(const std::string& cell) {
  constexpr size_t SHOWN = 24;
  return "\"" + (cell.size() > SHOWN ? cell.substr(0, SHOWN) + "..." : cell) + "\"";
}

std::string failure_at(int line, size_t column, const std::string& cell, const char* wanted) {
  return platform::crt_format("row %d, column %d: %s is not %s", line, static_cast<int>(column) + 1,
                              quoted_for_message(cell).c_str(), wanted);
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

// The rows that go into one point of a set, summed up as they come.
struct Group {
  long long id = -1;
  int rows = 0;
  // Means are kept as they go, which no run of finite numbers overflows.
  double sum = 0, mean = 0, min = 0, max = 0, last = 0, x_mean = 0, last_x = 0;
  std::string label;
};

double summary(const Group& g, CsvBin bin) {
  switch (bin) {
    case CsvBin::Sum: return g.sum;
    case CsvBin::Min: return g.min;
    case CsvBin::Max: return g.max;
    case CsvBin::Last: return g.last;
    case CsvBin::Automatic:
    case CsvBin::Mean: break;
  }
  return g.mean;
}

}  // namespace

CsvImport import_csv(CsvReader& reader, const CsvRequest& request, DataSet (&sets)[DATA_SET_COUNT]) {
  CsvImport result;
  CsvSurvey survey = survey_csv(reader, request);
  result.warnings = survey.warnings;
  if (!survey.error.empty()) {
    result.error = survey.error;
    return result;
  }
  result.kind = survey.kind;
  result.x_dates = survey.x_dates;
  const bool numeric = survey.kind == KIND_NUMERIC_NUMERIC;
  const size_t set_count = survey.long_table ? survey.series.size() : survey.value_columns.size();

  // Rows a point: as many as keep every set within the chart's points.
  const long long every = std::max(1, request.every);
  const long long limit =
      std::max(1, std::min(numeric ? request.point_limit : request.label_point_limit, MAX_POINTS));
  long long longest = 0;
  for (long long n : survey.set_rows) longest = std::max(longest, (n + every - 1) / every);
  CsvBin bin = request.bin;
  long long per_point = 1;
  if (bin != CsvBin::Automatic || (longest > limit && request.every <= 1))
    per_point = std::max(1LL, (longest + limit - 1) / limit);
  if (bin == CsvBin::Automatic && per_point > 1) {
    bin = CsvBin::Mean;
    result.warnings.push_back(platform::crt_format(
        "%lld rows a set are more than the chart's %lld points: each point is the mean of %lld rows "
        "(--every or --bin choose otherwise)",
        longest, limit, per_point));
  }

  TextCells text(survey.utf8);
  std::memcpy(new_sets, sets, sizeof new_sets);
  for (DataSet& ds : new_sets) {
    ds.count = 0;
    ds.kind = result.kind;
    ds.representation = REP_BOTH;
    ds.has_legend = false;
    ds.legend_title[0] = '\0';
  }
  for (size_t s = 0; s < set_count; ++s) {
    DataSet& ds = new_sets[s];
    if (survey.long_table)
      text.store(survey.series[s], survey.header_line, ds.legend_title, LEGEND_TITLE_MAX);
    else if (survey.value_columns[s] < survey.header.size())
      text.store(survey.header[survey.value_columns[s]], survey.header_line, ds.legend_title, LEGEND_TITLE_MAX);
    ds.has_legend = ds.legend_title[0] != '\0';
  }

  Group groups[DATA_SET_COUNT];
  // A row's number among its set's rows, which --every and the groups count:
  // a series' own in a long table, the table's (slot 0) in a wide one, so
  // that the sets of a wide table stay in step.
  long long rows_seen[DATA_SET_COUNT] = {};
  bool cut = false;
  auto close_group = [&](size_t s) {
    Group& g = groups[s];
    if (g.rows == 0) return;
    DataSet& ds = new_sets[s];
    if (ds.count >= limit || ds.count >= MAX_POINTS) {
      cut = true;
    } else {
      DataPoint& point = ds.points[ds.count++];
      point.y = summary(g, bin);
      if (numeric) point.x = bin == CsvBin::Last ? g.last_x : g.x_mean;
      else copy_text(point.label, sizeof point.label, g.label.c_str());
    }
    g.rows = 0;
  };

  if (!reader.rewind()) {
    result.error = "the file could not be read a second time";
    return result;
  }
  CsvRow row;
  if (survey.has_header) reader.next(&row);
  static const std::string EMPTY;
  char label[LABEL_MAX + 1];
  while (reader.next(&row)) {
    const std::vector<std::string>& cells = row.cells;
    size_t first = 0, end = set_count;
    if (survey.long_table) {
      const std::string& name = survey.series_column < cells.size() ? cells[survey.series_column] : EMPTY;
      int s = name.empty() ? -1 : series_index(survey.series, name);
      if (s < 0) continue;
      first = static_cast<size_t>(s);
      end = first + 1;
    }
    bool x_read = false;
    double x = 0;
    for (size_t s = first; s < end; ++s) {
      long long index = survey.long_table ? rows_seen[s]++ : rows_seen[0];
      if (index % every != 0) continue;
      size_t column = survey.value_columns[survey.long_table ? 0 : s];
      const std::string& cell = column < cells.size() ? cells[column] : EMPTY;
      if (cell.empty()) continue;
      double y;
      if (!cell_number(cell, &y)) {
        result.error = failure_at(row.line, column, cell, "a number");
        return result;
      }
      const std::string& x_cell = survey.x_column < cells.size() ? cells[survey.x_column] : EMPTY;
      if (!x_read) {
        x_read = true;
        if (numeric && !(survey.x_dates ? date_in_years(x_cell, &x) : cell_number(x_cell, &x))) {
          result.error = failure_at(row.line, survey.x_column, x_cell, survey.x_dates ? "a date" : "a number");
          return result;
        }
        if (!numeric) text.store(x_cell, row.line, label, LABEL_MAX);
      }
      Group& g = groups[s];
      long long id = index / every / per_point;
      if (id != g.id) {
        close_group(s);
        g.id = id;
      }
      if (g.rows == 0) {
        g.sum = g.mean = g.x_mean = 0;
        g.min = g.max = y;
        if (!numeric) g.label = label;
      }
      ++g.rows;
      g.sum += y;
      g.mean += y / g.rows - g.mean / g.rows;
      g.min = std::min(g.min, y);
      g.max = std::max(g.max, y);
      g.last = y;
      g.x_mean += x / g.rows - g.x_mean / g.rows;
      if (bin == CsvBin::Sum && !std::isfinite(g.sum)) {
        result.error = platform::crt_format("row %d: the sum of the rows of one point is beyond the largest number",
                                            row.line);
        return result;
      }
      g.last_x = x;
      if (!numeric && bin == CsvBin::Last) g.label = label;
    }
    if (!survey.long_table) ++rows_seen[0];
  }
  if (!reader.fault().empty()) {
    result.error = reader.fault();
    return result;
  }
  for (size_t s = 0; s < set_count; ++s) close_group(s);
  if (cut)
    result.warnings.push_back(platform::crt_format(
        "more points than the chart's %lld a set; only the first %lld are kept (--bin summarises)", limit, limit));
  if (text.unmapped_line() != 0)
    result.warnings.push_back(platform::crt_format(
        "row %d: characters that code page 437 does not have became \"?\"", text.unmapped_line()));
  for (const DataSet& ds : new_sets)
    if (ds.count > 0) ++result.sets;
  std::memcpy(sets, new_sets, sizeof new_sets);
  result.ok = true;
  return result;
}

CsvImport import_csv(std::string_view bytes, const CsvRequest& request, DataSet (&sets)[DATA_SET_COUNT]) {
  CsvReader reader;
  reader.open_bytes(bytes);
  return import_csv(reader, request, sets);
}

CsvImport import_csv(std::string_view bytes, CsvKind kind, DataSet (&sets)[DATA_SET_COUNT]) {
  CsvRequest request;
  request.kind = kind;
  return import_csv(bytes, request, sets);
}

}  // namespace corvid
