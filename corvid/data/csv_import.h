// A CSV table as data sets. By default the first column holds the labels
// (Text-Numeric) or the X values (Numeric-Numeric) and each further column
// of numbers is one set, A to E; columns may also be chosen by header name
// or number, and a long table (one row per X value and series) read as one
// set a series. A first row whose cells past the first are no numbers is the
// header, and gives the legend titles. Dates in the X column are taken as
// decimal years. More rows than a chart holds are summarised. Text is taken
// as UTF-8 when the file is UTF-8 beyond ASCII, else as code page 437.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "corvid/data/csv_reader.h"
#include "corvid/state/chart_state.h"

namespace corvid {

// Numeric-Numeric is detected when every cell of the X column is a number,
// or every one a date; the caller may also ask for one kind.
enum class CsvKind { Detect, TextNumeric, NumericNumeric };

// How consecutive rows become one point. Automatic is Mean, but only when
// the file has more rows than the chart holds, and then said.
enum class CsvBin { Automatic, Mean, Sum, Min, Max, Last };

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
};

struct CsvImport {
  bool ok = false;
  std::string error;                  // why nothing was imported
  std::vector<std::string> warnings;  // what was kept back, changed or summarised
  int16_t kind = KIND_TEXT_NUMERIC;
  int sets = 0;                       // data sets that the file filled
  bool x_dates = false;               // the X values are dates, in years
  bool points_cut = false;            // a set had more points than its limit
  int unmapped_line = 0;              // of the first text with a "?" for a character
};

// On success every set is replaced: the file's columns or series, then
// empty sets; a missing value gives its set a gap or no point on that row
// (see CsvRequest::gaps). A cell
// that should be a number and is not is an error naming its row (the
// file's line) and column; the sets are then left as they were.
CsvImport import_csv(CsvReader& reader, const CsvRequest& request, DataSet (&sets)[DATA_SET_COUNT]);
// The same of bytes in memory.
CsvImport import_csv(std::string_view bytes, const CsvRequest& request, DataSet (&sets)[DATA_SET_COUNT]);
CsvImport import_csv(std::string_view bytes, CsvKind kind, DataSet (&sets)[DATA_SET_COUNT]);

}  // namespace corvid
