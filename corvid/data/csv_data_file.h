// A CSV file given to Input for its data file: one set filled as --csv
// reads the file, within the set's 100 points. Which files are CSV is
// told by their content, so that the records of the old data files read
// exactly as before.
#pragma once
#include <string_view>

#include "corvid/data/data_records.h"
#include "corvid/state/chart_state.h"

namespace corvid {

// The first line that holds anything parts its cells with a comma, a
// semicolon or a tab outside double quotes. Only a file whose first
// record is bad is asked: one that reads as records is records.
bool looks_like_csv(std::string_view bytes);

// What Input reports of a CSV file.
struct CsvDataFileRead {
  DataFileRead read;      // count, full (more rows than points); bad_record: refused
  int bad_line = 0;       // the file's line where it was refused
  int unmapped_line = 0;  // of the first text with a "?" for a character
};

// The set, of its kind, from the file's first column (its labels or X
// values) and its first column of values after it; a header row is no
// point. The set's count and kind are the caller's; its legend stays.
CsvDataFileRead read_csv_data_file(std::string_view bytes, DataSet& set);

}  // namespace corvid
