// One record of a data file: a line of at most 78 characters and its line
// end, holding a quoted label and a Y value (Text-Numeric) or an X and a Y
// value (Numeric-Numeric).
#pragma once
#include <string_view>


#include "corvid/state/chart_state.h"
#include "platform/pc/dos_files.h"

namespace corvid {

// Results of both readers: a good record, a bad one, or the end of the file.
constexpr int RECORD_GOOD = 1;
constexpr int RECORD_BAD = 0;
constexpr int RECORD_END = -1;

// label has room for 20 characters and the zero byte. On a good record the
// label and y are stored; a bad one may have stored part of them.
int read_text_record(platform::DosFileReader& file, char* label, double* y);
int read_numeric_record(platform::DosFileReader& file, double* x, double* y);

// How reading a whole data file into a set ended.
struct DataFileRead {
  int count;        // the good records stored, from slot 0
  bool bad_record;  // reading stopped at record count + 1, which is bad
  bool full;        // every slot was filled; the rest of the file is unread
};

// Opens a data file for its records. A file that is UTF-8 beyond ASCII (up
// to its Ctrl-Z) is read in code page 437, a character that it lacks as
// "?"; any other is read as it stands. False when the file cannot be opened
// (see DosFileReader::open; at most FILE_READ_MAX bytes). unmapped_line gets
// the line of the first "?" so made, or 0.
bool open_data_file(platform::DosFileReader& file, std::string_view name, int* unmapped_line);

// Reads records of the set's kind into its slots until the file ends, a
// record is bad or the slots are full. The set's count is the caller's.
DataFileRead read_data_file(platform::DosFileReader& file, DataSet& set);

}  // namespace corvid
