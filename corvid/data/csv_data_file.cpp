#include "corvid/data/csv_data_file.h"

#include <cstdlib>
#include <cstring>

#include "corvid/data/csv_import.h"
#include "corvid/data/csv_reader.h"

namespace corvid {

bool looks_like_csv(std::string_view bytes) {
  bool quoted = false, any = false;
  for (char c : bytes) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == ',' || c == ';' || c == '\t') return true;
    if (c == '\n') {
      if (any) return false;
      continue;
    }
    if (c != ' ' && c != '\r') any = true;
  }
  return false;
}

CsvDataFileRead read_csv_data_file(std::string_view bytes, DataSet& set) {
  CsvDataFileRead result;
  result.read = DataFileRead{0, false, false};
  CsvRequest request;
  request.kind = set.kind == KIND_TEXT_NUMERIC ? CsvKind::TextNumeric : CsvKind::NumericNumeric;
  request.keep_first = true;
  // Input fills one set of the screens' chart: its labels as the file
  // writes them, which the user edits as typed.
  request.date_labels = false;
  request.point_limit = request.label_point_limit = MAX_POINTS;
  // The file's sets are read apart; only the first is the one Input fills.
  DataSet sets[DATA_SET_COUNT];
  std::memset(sets, 0, sizeof sets);
  CsvImport got = import_csv(bytes, request, sets);
  if (!got.ok) {
    result.read.bad_record = true;
    // "row 3, ...": the line the refusal names, else the first.
    result.bad_line = got.error.rfind("row ", 0) == 0 ? std::atoi(got.error.c_str() + 4) : 1;
    if (result.bad_line < 1) result.bad_line = 1;
    return result;
  }
  int count = points_held(sets[0]);
  for (int p = 0; p < count; ++p) set.points[p] = sets[0].points[p];
  result.read.count = count;
  result.read.full = count >= MAX_POINTS;
  result.unmapped_line = got.unmapped_line;
  return result;
}

}  // namespace corvid
