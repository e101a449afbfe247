// A CSV file cut into rows of cells: comma, semicolon or tab between cells,
// cells in double quotes with a doubled quote for a quote inside (and line
// ends too), CR LF or LF at the ends of lines, the last line end optional.
// Lines of nothing but blanks and separators are no rows. The cells' bytes stay as
// the file has them; only the quoting is taken away.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace corvid {

struct CsvRow {
  int line;  // the file's line (from 1) where the row begins
  std::vector<std::string> cells;
};

struct CsvTable {
  std::vector<CsvRow> rows;
  char separator = ',';
  // A quote still open at the end of the file: the line where its cell
  // began, and the rows read before it; 0 when every quote was closed.
  int open_quote_line = 0;
};

// The separator is the one of the three found most often outside quotes on
// the first line that holds anything; on a tie tab wins, then semicolon (a
// file with semicolons between cells writes its decimals with commas), and
// a line without any of them is cut at commas.
char detect_csv_separator(std::string_view bytes);

CsvTable read_csv_table(std::string_view bytes);

}  // namespace corvid
