// The first reading of a CSV file: its header, which columns hold what,
// the kind of its X values and how many rows each set will have, so that
// the second reading can summarise rows as it goes.
#pragma once
#include <string>
#include <vector>

#include "corvid/data/csv_dates.h"
#include "corvid/data/csv_import.h"
#include "corvid/data/csv_reader.h"

namespace corvid {

struct CsvSurvey {
  std::string error;  // the file cannot give sets: why
  std::vector<std::string> warnings;
  bool has_header = false;
  std::vector<std::string> header;
  int header_line = 0;
  size_t x_column = 0;                // from 0
  std::vector<size_t> value_columns;  // a set each (wide), or the one of a long table
  bool long_table = false;
  size_t series_column = 0;
  std::vector<std::string> series;  // the first five series, in order of appearance
  long long series_left_out = 0;    // rows of further series
  std::vector<long long> set_rows;  // rows of data a set
  int16_t kind = KIND_TEXT_NUMERIC;
  bool x_dates = false;
  // The labels of Text-Numeric data are dates, which label_by_dates writes
  // in the unit they call for.
  bool x_date_labels = false;
  bool utf8 = false;  // the texts are UTF-8 beyond ASCII
  bool decimal_comma = false;  // the numbers are written "10,5"
  DateOrder date_order = DateOrder::Unknown;  // of dates written 01/02/2020
};

// A number cell as the survey found the file's numbers written.
bool survey_number(const CsvSurvey& survey, const std::string& cell, double* value);
// The X cell as a date, as the survey found the column's dates written.
bool survey_date(const CsvSurvey& survey, const CsvRequest& request, const std::string& cell, double* years);

CsvSurvey survey_csv(CsvReader& reader, const CsvRequest& request);

// The first row is the header when none of its cells past the first is a
// number (with a decimal point or comma) and one of them holds something
// other than a missing value's marker.
bool is_header_row(const std::vector<std::string>& cells);

// A whole cell that reads as a number, and nothing else.
bool cell_number(const std::string& cell, double* value);

// The set of a long table's row: its series' index, or -1.
int series_index(const std::vector<std::string>& series, const std::string& cell);

}  // namespace corvid
