// A CSV table as data sets. By default the first column holds the labels
// (Text-Numeric) or the X values (Numeric-Numeric) and each further column
// of numbers is one set, A to E; columns may also be chosen by header name
// or number, and a long table (one row per X value and series) read as one
// set a series. A first row whose cells past the first are no numbers is the
// header, and gives the legend titles. Dates in the X column are taken as
// decimal years. Rows are summarised only when asked, in blocks of rows or
// by calendar period; a chart from the command line keeps every point of
// its Numeric-Numeric sets beside the first MAX_POINTS that a DataSet
// holds. Text is taken
// as UTF-8 when the file is UTF-8 beyond ASCII, else as code page 437.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "corvid/state/calendar_periods.h"
#include "corvid/data/csv_reader.h"
#include "corvid/state/chart_state.h"
#include "corvid/state/point_span.h"

namespace corvid {

// Numeric-Numeric is detected when every cell of the X column is a number,
// or every one a date; the caller may also ask for one kind.
enum class CsvKind { Detect, TextNumeric, NumericNumeric };

// How rows become one point. Automatic is every row its own point; a
// summary named alone makes blocks of consecutive rows, as many a point as
// keep a set within the chart's points, and with a calendar period the
// rows of each period.
enum class CsvBin { Automatic, Mean, Sum, Min, Max, Last, Count };

struct CsvRequest {
  CsvKind kind = CsvKind::Detect;
  // Columns by header name or number from 1: "" the first column (the
  // first after the series column, if that is first).
  std::string x;
  // At most five; none: every further column of numbers.
  std::vector<std::string> y;
  // A long table's column of series names; "" for a wide table.
  std::string series;
  int every = 1;  // keep the first of every this many rows of a set
  CsvBin bin = CsvBin::Automatic;
  CalendarPeriod period = CalendarPeriod::None;  // with dates in the X column
  // Points a set may have in the chart: of Numeric-Numeric data, and of
  // Text-Numeric data (the categories of a bar chart).
  int point_limit = MAX_POINTS;
  int label_point_limit = MAX_POINTS;
  // The numbers' decimal mark, '.' or ','; 0: a comma where the cells are
  // parted by semicolons or tabs and their numbers show decimal commas and
  // no decimal points.
  char decimal = 0;
  // A missing value (an empty cell, NA, N/A, NaN, null, - or .) is kept as
  // a point whose y is NaN, which the charts draw as a break; without, the
  // row gives its set no point, as the screens and the save file want.
  bool gaps = false;
  // How the X column's dates are written (strftime-style); "" for the
  // common forms, found by the cells.
  std::string date_format;
  // Rows past the point limit are left out rather than summarised, as a
  // data set of the screens fills up.
  bool keep_first = false;
  // A Text-Numeric label column of dates labels its points in the calendar
  // unit the dates call for ("Jan 2020" for monthly rows); without, the
  // labels are the cells as written.
  bool date_labels = true;
};

struct CsvImport {
  bool ok = false;
  std::string error;                  // why nothing was imported
  std::vector<std::string> warnings;  // what was kept back, changed or summarised
  int16_t kind = KIND_TEXT_NUMERIC;
  int sets = 0;                       // data sets that the file filled
  bool x_dates = false;               // the X values are dates, in years
  long long longest = 0;              // the points of the longest set, all of them
  // What the points are, when they summarise rows: "monthly means of
  // 1,461 daily rows"; "" when each row is its own point.
  std::string summary_note;
  bool points_cut = false;            // a set had more points than its limit
  int unmapped_line = 0;              // of the first text with a "?" for a character
};

// On success every set is replaced: the file's columns or series, then
// empty sets; a missing value gives its set a gap or no point on that row
// (see CsvRequest::gaps). A cell
// that should be a number and is not is an error naming its row (the
// file's line) and column; the sets are then left as they were.
// With full, every point of the Numeric-Numeric sets goes there too, the
// DataSets keeping their first MAX_POINTS; without it, what a set cannot
// hold is left out and said.
CsvImport import_csv(CsvReader& reader, const CsvRequest& request, DataSet (&sets)[DATA_SET_COUNT],
                     FullSets* full = nullptr);
// The same of bytes in memory.
CsvImport import_csv(std::string_view bytes, const CsvRequest& request, DataSet (&sets)[DATA_SET_COUNT]);
CsvImport import_csv(std::string_view bytes, CsvKind kind, DataSet (&sets)[DATA_SET_COUNT]);

}  // namespace corvid
