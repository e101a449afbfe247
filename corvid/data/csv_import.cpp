#include "corvid/data/csv_import.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "corvid/data/csv_cells.h"
#include "corvid/data/csv_date_labels.h"
#include "corvid/data/csv_dates.h"
#include "corvid/data/csv_label_limit.h"
#include "corvid/data/csv_point_groups.h"
#include "corvid/data/csv_survey.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/utf8_text.h"

namespace corvid {

namespace {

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
      platform::Cp437Text mapped = platform::utf8_to_cp437_nearest(cell);
      if (mapped.first_unmapped_line != 0 && unmapped_line_ == 0) unmapped_line_ = line;
      if (mapped.first_nearest_line != 0 && nearest_line_ == 0) nearest_line_ = line;
      text = mapped.bytes;
    }
    for (char& c : text) {
      if (c == '"') c = '\'';
      if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    copy_text(dest, max + 1, text.c_str());
  }

  int unmapped_line() const { return unmapped_line_; }
  int nearest_line() const { return nearest_line_; }

 private:
  bool utf8_;
  int unmapped_line_ = 0;
  int nearest_line_ = 0;
};

std::string out_of_range_at(int line, size_t column, const std::string& cell) {
  return platform::crt_format("row %d, column %d: %s is out of range: a chart labels numbers below %s either way",
                              line, static_cast<int>(column) + 1, quoted_for_message(cell).c_str(),
                              LABEL_LIMIT_TEXT);
}

// Every set emptied for the file's kind, and the sets the file fills titled
// by their header cell or series name.
void start_sets(const CsvSurvey& survey, size_t set_count, TextCells& text, DataSet (&sets)[DATA_SET_COUNT]) {
  for (DataSet& ds : sets) {
    ds.count = 0;
    ds.kind = survey.kind;
    ds.representation = REP_BOTH;
    ds.has_legend = false;
    ds.legend_title[0] = '\0';
  }
  for (size_t s = 0; s < set_count; ++s) {
    DataSet& ds = sets[s];
    if (survey.long_table)
      text.store(survey.series[s], survey.header_line, ds.legend_title, LEGEND_TITLE_MAX);
    else if (survey.value_columns[s] < survey.header.size())
      text.store(survey.header[survey.value_columns[s]], survey.header_line, ds.legend_title, LEGEND_TITLE_MAX);
    ds.has_legend = ds.legend_title[0] != '\0';
  }
}

// The rows of the file's data, each into the points of the sets it has
// cells for.
class RowReader {
 public:
  RowReader(const CsvSurvey& survey, const CsvRequest& request, const PointPlan& plan, TextCells& text,
            PointGroups& groups)
      : survey_(survey), request_(request), plan_(plan), text_(text), groups_(groups),
        numeric_(survey.kind == KIND_NUMERIC_NUMERIC),
        set_count_(survey.long_table ? survey.series.size() : survey.value_columns.size()) {}

  // "" or why the file is refused at this row.
  std::string take(const CsvRow& row) {
    const std::vector<std::string>& cells = row.cells;
    size_t first = 0, end = set_count_;
    if (survey_.long_table) {
      int s = series_of(cells);
      if (s < 0) return "";
      first = static_cast<size_t>(s);
      end = first + 1;
    }
    bool x_read = false, x_missing = false;
    double x = 0;
    for (size_t s = first; s < end; ++s) {
      // A row's number among its set's rows, which --every and the groups
      // count: a series' own in a long table, the table's (slot 0) in a
      // wide one, so that the sets of a wide table stay in step.
      long long index = survey_.long_table ? rows_seen_[s]++ : rows_seen_[0];
      if (index % plan_.every != 0) continue;
      size_t column = survey_.value_columns[survey_.long_table ? 0 : s];
      const std::string& cell = cell_at(cells, column);
      bool missing = is_missing_cell(cell);
      if (missing && !request_.gaps) continue;
      double y = 0;
      if (!missing && !survey_number(survey_, cell, &y)) return failure_at(row.line, column, cell, "a number");
      if (!within_labels(y)) return out_of_range_at(row.line, column, cell);
      if (!x_read) {
        x_read = true;
        std::string why = read_x(row, &x, &x_missing);
        if (!why.empty()) return why;
      }
      // A row without its X has no place for its values: a gap, or nothing;
      // nothing where rows are summarised by period, as it falls in none.
      if (x_missing && (!request_.gaps || request_.period != CalendarPeriod::None)) continue;
      if (missing || x_missing) {
        groups_.add_gap(s, index, x, label_);
        continue;
      }
      std::string why = groups_.add(s, index, x, y, label_, row.line);
      if (!why.empty()) return why;
    }
    if (!survey_.long_table) ++rows_seen_[0];
    return "";
  }

 private:
  const std::string& cell_at(const std::vector<std::string>& cells, size_t column) const {
    static const std::string EMPTY;
    return column < cells.size() ? cells[column] : EMPTY;
  }

  int series_of(const std::vector<std::string>& cells) const {
    const std::string& name = cell_at(cells, survey_.series_column);
    return name.empty() ? -1 : series_index(survey_.series, name);
  }

  // The row's X value, or its label into label_ (and its date, for labels
  // that are dates).
  std::string read_x(const CsvRow& row, double* x, bool* missing) {
    const std::string& x_cell = cell_at(row.cells, survey_.x_column);
    if (!numeric_) {
      text_.store(x_cell, row.line, label_, LABEL_MAX);
      if (!survey_.x_date_labels) return "";
      if (is_missing_cell(x_cell) || !survey_date(survey_, request_, x_cell, x)) {
        *x = std::nan("");
        *missing = request_.period != CalendarPeriod::None;
      }
      return "";
    }
    if (is_missing_cell(x_cell)) {
      *missing = true;
      *x = std::nan("");
      return "";
    }
    if (!(survey_.x_dates ? survey_date(survey_, request_, x_cell, x) : survey_number(survey_, x_cell, x)))
      return failure_at(row.line, survey_.x_column, x_cell, survey_.x_dates ? "a date" : "a number");
    if (!within_labels(*x)) return out_of_range_at(row.line, survey_.x_column, x_cell);
    return "";
  }

  const CsvSurvey& survey_;
  const CsvRequest& request_;
  const PointPlan& plan_;
  TextCells& text_;
  PointGroups& groups_;
  const bool numeric_;
  const size_t set_count_;
  long long rows_seen_[DATA_SET_COUNT] = {};
  char label_[LABEL_MAX + 1] = "";
};

}  // namespace

CsvImport import_csv(CsvReader& reader, const CsvRequest& request, DataSet (&sets)[DATA_SET_COUNT],
                     FullSets* full) {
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
  if (request.period != CalendarPeriod::None && !(numeric ? survey.x_dates : survey.x_date_labels)) {
    result.error = std::string("--bin ") + calendar_period_name(request.period) +
                   " groups dates, and the X column holds no dates";
    return result;
  }
  const size_t set_count = survey.long_table ? survey.series.size() : survey.value_columns.size();
  const PointPlan plan = plan_points(survey, request, numeric);

  // The sets are built apart and copied over the caller's only when the
  // whole file has read through.
  DataSet built[DATA_SET_COUNT];
  std::memcpy(built, sets, sizeof built);
  FullSets all;
  all.pixels_per_inch = full ? full->pixels_per_inch : all.pixels_per_inch;
  TextCells text(survey.utf8);
  start_sets(survey, set_count, text, built);

  if (!reader.rewind()) {
    result.error = "the file could not be read a second time";
    return result;
  }
  PointGroups groups(built, plan, numeric, request.period, full ? &all : nullptr);
  RowReader rows(survey, request, plan, text, groups);
  CsvRow row;
  if (survey.has_header) reader.next(&row);
  while (reader.next(&row)) {
    result.error = rows.take(row);
    if (!result.error.empty()) return result;
  }
  if (!reader.fault().empty()) {
    result.error = reader.fault();
    return result;
  }
  for (size_t s = 0; s < set_count; ++s) groups.close(s);
  if (survey.x_date_labels) label_by_dates(built, groups.label_dates(), request.period);
  result.longest = groups.longest();
  result.points_cut = result.longest > plan.limit;
  result.unmapped_line = text.unmapped_line();
  if (result.longest > plan.limit && !(full && numeric))
    result.warnings.push_back(platform::crt_format(
        "%lld points a set are more than the chart's %lld; only the first %lld are kept (--bin summarises)",
        result.longest, plan.limit, plan.limit));
  if (text.unmapped_line() != 0)
    result.warnings.push_back(platform::crt_format(
        "row %d: characters that code page 437 does not have became \"?\"", text.unmapped_line()));
  if (text.nearest_line() != 0)
    result.warnings.push_back(platform::crt_format(
        "row %d: characters that code page 437 does not have are drawn as the nearest it has (\"-\" for a dash)",
        text.nearest_line()));
  for (const DataSet& ds : built)
    if (ds.count > 0) ++result.sets;
  result.summary_note = summary_note(plan, request, groups, survey.x_dates || survey.x_date_labels);
  std::memcpy(sets, built, sizeof built);
  if (full) {
    all.summary_note = result.summary_note;
    *full = std::move(all);
  }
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
