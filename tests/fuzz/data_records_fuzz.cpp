// Input's data-file reader on arbitrary bytes, read as records of both kinds.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "corvid/data/data_records.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

corvid::DataSet set;

void read_as(int16_t kind, const std::string& path) {
  platform::DosFileReader file;
  if (!file.open(path, true, corvid::FILE_READ_MAX)) return;
  std::memset(&set, 0, sizeof set);
  set.kind = kind;
  corvid::DataFileRead read = corvid::read_data_file(file, set);
  if (read.count < 0 || read.count > corvid::MAX_POINTS) std::abort();
  if (read.full && (read.count != corvid::MAX_POINTS || read.bad_record)) std::abort();
  for (int i = 0; i < read.count; ++i) {
    const corvid::DataPoint& p = set.points[i];
    // Only the number grammar of data files converts: never inf or nan.
    if (!std::isfinite(p.y) || !std::isfinite(p.x)) std::abort();
    if (std::strlen(p.label) > static_cast<size_t>(corvid::LABEL_MAX)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = fuzz::write_scratch_file("FUZZ.DAT", data, size);
  read_as(corvid::KIND_TEXT_NUMERIC, path);
  read_as(corvid::KIND_NUMERIC_NUMERIC, path);
  return 0;
}
