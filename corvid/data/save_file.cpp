#include "corvid/data/save_file.h"

#include <cstring>
#include <string>

#include "corvid/data/save_fields.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/keys.h"

namespace corvid {

namespace {

// The most characters each quoted string keeps, plus one.
constexpr int MAGIC_SIZE = 3;
constexpr int GRAPH_TITLE_SIZE = GRAPH_TITLE_MAX + 1;
constexpr int X_TITLE_SIZE = X_TITLE_MAX + 1;
constexpr int Y_TITLE_SIZE = Y_TITLE_MAX + 1;
// One short of the setting: the file brings back 14 characters of the name.
constexpr int SYMBOL_SET_SIZE = SYMBOL_SET_MAX;
constexpr int LEGEND_TITLE_SIZE = LEGEND_TITLE_MAX + 1;
constexpr int LABEL_SIZE = LABEL_MAX + 1;

void write_axis(platform::DosFileWriter& out, const AxisSettings& a) {
  out.write(platform::crt_format("%f %e %e %e %d %d\n", a.length, a.lower, a.upper, a.spacing,
                                 a.digits, a.label_format));
}

// A text as far as the file brings it back: a longer one, which only a
// command line gives, is cut to what the screens hold.
std::string kept(const char* text, int size) { return std::string(text, strnlen(text, static_cast<size_t>(size - 1))); }

void write_set(platform::DosFileWriter& out, const DataSet& ds) {
  out.write(platform::crt_format("%d %d %d ", ds.count, ds.kind, ds.representation));
  out.write(ds.has_legend ? platform::crt_format("1 \"%s\"\n", kept(ds.legend_title, LEGEND_TITLE_SIZE).c_str())
                          : "0\n");
  for (int p = 0; p < points_held(ds); ++p) {
    const DataPoint& point = ds.points[p];
    out.write(ds.kind != KIND_TEXT_NUMERIC ? platform::crt_format("%g %g\n", point.x, point.y)
                                           : platform::crt_format("\"%s\" %g\n", point.label, point.y));
  }
}

bool in_range(int16_t value, int low, int high) { return value >= low && value <= high; }

// The axis fields in file order. False when the label format is no code.
bool read_axis(SaveFieldReader& in, AxisSettings& a) {
  // One formatted read of the line's fields: it stops at the first that
  // does not convert.
  in.read_double(&a.length) && in.read_double(&a.lower) && in.read_double(&a.upper) &&
      in.read_double(&a.spacing) && in.read_int(&a.digits) && in.read_int(&a.label_format);
  a.digits = digits_in_range(a.digits);
  return in_range(a.label_format, FORMAT_FIXED, FORMAT_PERCENT);
}

// One set in file order. False when its count would reach beyond the point
// slots or its representation is no code.
bool read_set(SaveFieldReader& in, DataSet& ds) {
  // A flag that does not convert keeps the set's own legend as it was.
  int16_t legend = ds.has_legend ? 1 : 0;
  in.read_int(&ds.count) && in.read_int(&ds.kind) && in.read_int(&ds.representation) &&
      in.read_int(&legend);
  if (!in_range(ds.count, 0, MAX_POINTS) || !in_range(ds.representation, REP_LINES, REP_BOTH))
    return false;
  // Any kind but Text-Numeric holds two numbers a point.
  if (ds.kind != KIND_TEXT_NUMERIC) ds.kind = KIND_NUMERIC_NUMERIC;
  ds.has_legend = legend != 0;
  if (ds.has_legend)
    read_quoted_string(in, LEGEND_TITLE_SIZE, ds.legend_title);
  else
    ds.legend_title[0] = '\0';
  for (int p = 0; p < ds.count; ++p) {
    DataPoint& point = ds.points[p];
    if (ds.kind == KIND_NUMERIC_NUMERIC) {
      in.read_double(&point.x) && in.read_double(&point.y);
    } else {
      read_quoted_string(in, LABEL_SIZE, point.label);
      in.read_double(&point.y);
    }
  }
  return true;
}

// The state as the file has it, read over the state given: a number that
// does not convert, or one the file ends before, keeps the value it had.
bool read_state(SaveFieldReader& in, ChartSettings& s, DataSet (&sets)[DATA_SET_COUNT]) {
  read_quoted_string(in, GRAPH_TITLE_SIZE, s.graph_title);
  read_quoted_string(in, X_TITLE_SIZE, s.x_axis.title);
  read_quoted_string(in, Y_TITLE_SIZE, s.y_axis.title);
  read_quoted_string(in, SYMBOL_SET_SIZE, s.symbol_set);
  in.read_int(&s.graph_type) && in.read_int(&s.grid);
  if (!in_range(s.graph_type, 0, GRAPH_TYPE_COUNT - 1) || !in_range(s.grid, GRID_HORIZONTAL, GRID_NEITHER))
    return false;
  if (!read_axis(in, s.x_axis) || !read_axis(in, s.y_axis)) return false;
  for (DataSet& ds : sets)
    if (!read_set(in, ds)) return false;
  return true;
}

}  // namespace

void write_save_file(platform::DosFileWriter& out, const ChartState& state) {
  const ChartSettings& s = state.settings;
  out.write(platform::crt_format("\"%s\" \"%s\" \"%s\" \"%s\" \"%s\"\n", "DS",
                                 kept(s.graph_title, GRAPH_TITLE_SIZE).c_str(), kept(s.x_axis.title, X_TITLE_SIZE).c_str(),
                                 kept(s.y_axis.title, Y_TITLE_SIZE).c_str(), s.symbol_set));
  out.write(platform::crt_format("%d %d\n", s.graph_type, s.grid));
  write_axis(out, s.x_axis);
  write_axis(out, s.y_axis);
  for (const DataSet& ds : state.data_sets) write_set(out, ds);
  out.put(platform::CTRL_Z);
}

bool read_save_file(platform::DosFileReader& file, ChartState& state) {
  SaveFieldReader in(file);
  // A file that ends before its first string is closed is no save file.
  char magic[MAGIC_SIZE] = "";
  return read_quoted_string(in, MAGIC_SIZE, magic) && std::strcmp(magic, "DS") == 0 &&
         read_state(in, state.settings, state.data_sets);
}

SaveFileRestore restore_save_file(std::string_view name, ChartState& state) {
  platform::DosFileReader file;
  if (!file.open(name, true, FILE_READ_MAX)) return SaveFileRestore::CannotOpen;
  // The file is read over a copy of the state, which is only taken once the
  // whole file has read through.
  ChartState read = state;
  bool valid = read_save_file(file, read);
  file.close();
  if (!valid) return SaveFileRestore::Invalid;
  state = read;
  return SaveFileRestore::Restored;
}

}  // namespace corvid
