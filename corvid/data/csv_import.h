// A CSV table as data sets: the first column the labels (Text-Numeric) or
// the X values (Numeric-Numeric), each further column one set, A to E. A
// first row whose cells past the first are no numbers is the header, and
// gives the legend titles. Text is taken as UTF-8 when the file is UTF-8
// beyond ASCII, else as code page 437.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "corvid/state/chart_state.h"

namespace corvid {

// Numeric-Numeric is detected when every label of the first column is a
// number; the caller may also ask for one kind.
enum class CsvKind { Detect, TextNumeric, NumericNumeric };

struct CsvImport {
  bool ok = false;
  std::string error;                  // why nothing was imported
  std::vector<std::string> warnings;  // what was kept back or changed
  int16_t kind = KIND_TEXT_NUMERIC;
  int sets = 0;                       // data sets that the file filled
};

// On success every set is replaced: the file's columns, then empty sets; an
// empty cell gives its set no point on that row. Beyond five sets and 100
// rows the rest is left out, with a warning. A cell that should be a number
// and is not is an error naming its row (the file's line) and column; the
// sets are then left as they were.
CsvImport import_csv(std::string_view bytes, CsvKind kind, DataSet (&sets)[DATA_SET_COUNT]);

}  // namespace corvid
