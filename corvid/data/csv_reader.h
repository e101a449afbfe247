// A CSV file read row by row: comma, semicolon or tab between cells, cells in
// double quotes with a doubled quote for a quote inside (and line ends too),
// CR LF or LF at the ends of lines, the last line end optional. Lines of
// nothing but blanks and separators are no rows. The cells' bytes stay as the
// file has them; only the quoting is taken away. Only one row is held at a
// time, so a file of any size is read in the same memory.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/dos_file_reader.h"

namespace corvid {

struct CsvRow {
  int line = 0;  // the file's line (from 1) where the row begins
  std::vector<std::string> cells;
};

// A row longer than this is no row of a table: the file is refused there
// rather than held whole.
constexpr size_t CSV_ROW_MAX = 64 * 1024;

// The separator is the one of the three found most often outside quotes on
// the first line that holds anything; on a tie tab wins, then semicolon (a
// file with semicolons between cells writes its decimals with commas), and
// a line without any of them is cut at commas.
char detect_csv_separator(std::string_view bytes);

class CsvReader {
 public:
  // The bytes given, or the file named; false when the file cannot be
  // opened (the caller asks the system why).
  void open_bytes(std::string_view bytes);
  bool open_file(const std::string& name);
  // From the first row again.
  bool rewind();

  // The next row; false at the end of the file or at a fault, which fault()
  // then tells ("row 3: a quoted cell is not closed").
  bool next(CsvRow* row);
  const std::string& fault() const { return fault_; }

  char separator() const { return separator_; }
  // A UTF-8 byte order mark opened the file (it is no part of the first cell).
  bool byte_order_mark() const { return byte_order_mark_; }

 private:
  void start();
  bool fill();
  // 1 a row, 0 no row left, -1 the row runs past the bytes held.
  int parse_row(CsvRow* row, size_t* end, int* lines);
  // The same for a row without quotes, the most of a table's, from pos_ to
  // its line end at stop (or the end of the bytes).
  int parse_plain_row(CsvRow* row, size_t stop, size_t* end, int* lines);

  std::string_view bytes_;  // when reading bytes given
  bool from_file_ = false;
  std::string name_;
  platform::DosFileReader file_;
  // The bytes held: the bytes given, or the file's read so far and not yet
  // parsed, in block_ (whose bytes are read into as they are, never first
  // cleared).
  std::string_view held_;
  std::unique_ptr<char[]> block_;
  size_t block_capacity_ = 0;
  size_t pos_ = 0;
  bool at_end_ = false;
  int line_ = 1;
  char separator_ = ',';
  bool byte_order_mark_ = false;
  std::string fault_;
};

}  // namespace corvid
