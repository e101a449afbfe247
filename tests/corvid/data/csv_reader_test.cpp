// The rows a CSV reader hands over, from bytes in memory and from a file
// read in blocks: plain rows and quoted ones, every kind of line end, a CR
// that is a cell's own, and a last line without its end.
#include "corvid/data/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows rows_of(corvid::CsvReader& reader, std::vector<int>* lines = nullptr) {
  Rows rows;
  corvid::CsvRow row;
  while (reader.next(&row)) {
    rows.push_back(row.cells);
    if (lines) lines->push_back(row.line);
  }
  EXPECT_EQ(reader.fault(), "");
  return rows;
}

TEST(CsvReader, RowsAsTheFileHasThem) {
  const struct {
    const char* what;
    std::string bytes;
    Rows rows;
    std::vector<int> lines;
    char separator = ',';
  } cases[] = {
      {"LF and CR LF", "a,b\r\nc,d\ne,f", {{"a", "b"}, {"c", "d"}, {"e", "f"}}, {1, 2, 3}},
      {"a CR inside a cell", "a\rb,c\r\n", {{"a\rb", "c"}}, {1}},
      {"a CR last in the file", "a,b\r", {{"a", "b\r"}}, {1}},
      {"blanks around cells", "  a , b \n", {{"a", "b"}}, {1}},
      {"lines of blanks and separators", "a,b\n , \n\n,\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 5}},
      {"empty cells", ",x,\n", {{"", "x", ""}}, {1}},
      {"quoted cells among plain rows", "a,\"b,\"\"c\"\"\"\n\"d\ne\",f\r\ng,h\n",
       {{"a", "b,\"c\""}, {"d\ne", "f"}, {"g", "h"}}, {1, 2, 4}},
      {"tabs between cells", "a\tb \t c\n", {{"a", "b", "c"}}, {1}, '\t'},
  };
  corvid_test::TempDir dir(true);
  for (const auto& c : cases) {
    corvid::CsvReader in_memory;
    in_memory.open_bytes(c.bytes);
    std::vector<int> lines;
    EXPECT_EQ(rows_of(in_memory, &lines), c.rows) << c.what;
    EXPECT_EQ(lines, c.lines) << c.what;
    // From a file, after rows of padding that bring the case's bytes to
    // the start of the reader's block and across the end of one.
    for (size_t lead : {size_t{0}, size_t{256 * 1024 - 1}, size_t{256 * 1024 - 2}, size_t{256 * 1024 - 5}}) {
      std::string padding;
      size_t padding_rows = 0;
      for (; padding.size() + 4 <= lead; ++padding_rows) padding += std::string("p") + c.separator + "p\n";
      if (padding.size() < lead) {
        padding += std::string(lead - padding.size() - 1, 'q') + "\n";
        ++padding_rows;
      }
      ASSERT_EQ(padding.size(), lead);
      dir.write("rows.csv", padding + c.bytes);
      corvid::CsvReader from_file;
      ASSERT_TRUE(from_file.open_file(dir.file("rows.csv")));
      Rows rows = rows_of(from_file);
      ASSERT_GE(rows.size(), padding_rows) << c.what;
      rows.erase(rows.begin(), rows.begin() + static_cast<long>(padding_rows));
      EXPECT_EQ(rows, c.rows) << c.what << ", after " << lead << " bytes";
    }
  }
}

}  // namespace
