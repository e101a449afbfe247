// The CSV import on arbitrary bytes, of each kind and with the command
// line's choices (columns, a long table, rows grouped into few points):
// whatever it takes fits the sets' slots and texts, with numbers that are
// numbers.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "corvid/data/csv_import.h"

namespace {

corvid::DataSet sets[corvid::DATA_SET_COUNT];

// A gap, where one was asked for, is a NaN y, and its X may be NaN too;
// never an infinity.
void check_sets(bool gaps = false) {
  for (const corvid::DataSet& set : sets) {
    if (set.count < 0 || set.count > corvid::MAX_POINTS) std::abort();
    if (strnlen(set.legend_title, sizeof set.legend_title) >= sizeof set.legend_title) std::abort();
    for (int i = 0; i < set.count; ++i) {
      const corvid::DataPoint& p = set.points[i];
      bool gap = gaps && std::isnan(p.y);
      if (!gap && (!std::isfinite(p.x) || !std::isfinite(p.y))) std::abort();
      if (gap && std::isinf(p.x)) std::abort();
      if (strnlen(p.label, sizeof p.label) >= sizeof p.label) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (corvid::CsvKind kind : {corvid::CsvKind::Detect, corvid::CsvKind::TextNumeric, corvid::CsvKind::NumericNumeric}) {
    std::memset(sets, 0, sizeof sets);
    corvid::CsvImport result = corvid::import_csv(bytes, kind, sets);
    if (result.ok && (result.sets < 0 || result.sets > corvid::DATA_SET_COUNT)) std::abort();
    check_sets();
  }
  corvid::CsvRequest requests[5];
  requests[0].series = "1";
  requests[0].bin = corvid::CsvBin::Last;
  requests[0].point_limit = requests[0].label_point_limit = 3;
  requests[1].x = "2";
  requests[1].y = {"1", "3"};
  requests[1].every = 2;
  requests[2].y = {"x"};
  requests[2].bin = corvid::CsvBin::Min;
  // Gaps, decimal commas and a date format, summarised or cut.
  requests[3].gaps = true;
  requests[3].decimal = ',';
  requests[3].date_format = "%d.%m.%Y %H:%M";
  requests[3].point_limit = requests[3].label_point_limit = 4;
  requests[4].gaps = true;
  requests[4].keep_first = true;
  requests[4].date_format = "%s";
  requests[4].point_limit = requests[4].label_point_limit = 2;
  for (const corvid::CsvRequest& request : requests) {
    std::memset(sets, 0, sizeof sets);
    corvid::CsvImport result = corvid::import_csv(bytes, request, sets);
    if (result.ok && result.sets > corvid::DATA_SET_COUNT) std::abort();
    check_sets(request.gaps);
  }
  return 0;
}
