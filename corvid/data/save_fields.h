// The fields of a save file as Xtract reads them: numbers separated by any
// white space, line ends included, and quoted strings that may span lines.
// The line structure of the file does not matter, only the order of fields.
#pragma once
#include <cstdint>
#include <string>

#include "platform/pc/dos_files.h"

namespace corvid {

// A number that does not convert leaves the file where it was, and every
// number read after it fails as well until a quoted string moves the reading
// on, even where what stopped it could begin a number of the other kind (the
// ".9" a "%d" leaves of 3.9): from a damaged field on, the numbers up to the
// next text keep the values they had.
class SaveFieldReader {
 public:
  explicit SaveFieldReader(platform::DosFileReader& file) : file_(file) {}

  // "%d" and "%lf": false, with the value untouched, when no number is there
  // or an earlier one did not convert.
  bool read_int(int16_t* value);
  bool read_double(double* value);

  // The next character, or -1 at the end of the file.
  int get();
  // A quoted string was reached: numbers are read again after it.
  void resume_numbers() { stalled_ = false; }

 private:
  // The characters that may belong to a number, from the file; the caller
  // gives back what it does not use.
  std::string number_token();
  // One number through the run-time's scanner for its type.
  template <typename T>
  bool read_number(T* value, bool (*scan)(const char*, T*, const char**));
  void give_back(const std::string& text, size_t from);

  platform::DosFileReader& file_;
  std::string given_back_;  // read again before the file, last character first
  bool stalled_ = false;     // a number did not convert since the last string
};

// Skips everything up to and including the next double quote, then keeps at
// most size - 1 characters up to the closing quote; the rest of the string is
// skipped. False when the file ends first: if it ends before the opening
// quote, dest is left as it was; if inside the string, dest holds what was
// read.
bool read_quoted_string(SaveFieldReader& file, int size, char* dest);

}  // namespace corvid
