// One record of a data file: a line of at most 78 characters and its line
// end, holding a quoted label and a Y value (Text-Numeric) or an X and a Y
// value (Numeric-Numeric).
#pragma once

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

}  // namespace corvid
