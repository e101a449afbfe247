/*
 * Feeds short byte strings and fixtures to the record readers through a real file and checks where
 * reading stops and what was stored. Single records go through read_records, which gathers results
 * until one is not good, so every expected list closes with a 0 for a bad record or a -1 for the
 * end of the file. Whole files go through read_data_file, which fills a DataSet and reports a
 * count and the reason it stopped. The kind of the set has to be in place before that call.
 */
#include "corvid/data/data_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using corvid_test::TempDir;

struct Record {
  // 1 for a good record, 0 for a bad one and -1 at the end of the file; the other fields are
  // compared for a 1 alone.
  int result;
  std::string label;  // Text-Numeric only
  double x;           // Numeric-Numeric only
  double y;
};

// Every record of the bytes until the end or the first bad one.
std::vector<Record> read_records(const std::string& bytes, bool text) {
  TempDir dir;
  dir.write("r.dat", bytes);
  platform::DosFileReader file;
  EXPECT_TRUE(file.open(dir.file("r.dat")));
  std::vector<Record> out;
  for (;;) {
    // A fresh record and an empty label for each read, so that nothing from the record before can
    // pass for a value just read.
    Record r{0, "", 0, 0};
    char label[corvid::LABEL_MAX + 1] = "";
    r.result = text ? corvid::read_text_record(file, label, &r.y)
                    : corvid::read_numeric_record(file, &r.x, &r.y);
    r.label = label;
    out.push_back(r);
    // The record that stops the loop is already stored, so a file with one good line gives two
    // entries: {1, ...} and then the -1 or 0.
    if (r.result != corvid::RECORD_GOOD) break;
  }
  return out;
}

// The line limit is tried from both sides: a quote, 74 letters, a quote, a blank and a digit make
// 78 characters and are read, with the label cut to 20, while one letter more makes the record
// bad. A last line without its line feed is bad too, not the end of the file.
TEST(DataRecords, TextNumericRecords) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Record> records;
  } cases[] = {
      {"fixture", corvid_test::read_fixture("corvid/data/fixtures/text_records.dat"),
       {{1, "Jan", 0, 10},
        {1, "February", 0, 20.5},
        {1, "ABCDEFGHIJKLMNOPQRST", 0, 300},
        {1, "", 0, -1},
        {1, "say, 'hi'", 0, 0.5},
        {-1, "", 0, 0}}},
      {"no closing quote", "\"open 5\n", {{0, "", 0, 0}}},
      {"no value", "\"label\"\n", {{0, "", 0, 0}}},
      {"value without digits", "\"label\" .e\n", {{0, "", 0, 0}}},
      {"no opening quote", "label 5\n", {{0, "", 0, 0}}},
      {"blank line", "\"a\" 1\n\n\"b\" 2\n", {{1, "a", 0, 1}, {0, "", 0, 0}}},
      {"last line without a line end", "\"a\" 1\n\"b\" 2", {{1, "a", 0, 1}, {0, "", 0, 0}}},
      {"78 characters and the line end", "\"" + std::string(74, 'L') + "\" 9\n",
       {{1, std::string(20, 'L'), 0, 9}, {-1, "", 0, 0}}},
      {"79 characters", "\"" + std::string(75, 'L') + "\" 9\n", {{0, "", 0, 0}}},
      {"Ctrl-Z first", "\x1A\"a\" 1\n", {{-1, "", 0, 0}}},
      {"Ctrl-Z ends the file", "\"a\" 1\r\n\x1A\"b\" 2\r\n", {{1, "a", 0, 1}, {-1, "", 0, 0}}},
      {"empty file", "", {{-1, "", 0, 0}}},
  };
  for (const auto& c : cases) {
    std::vector<Record> got = read_records(c.bytes, true);
    ASSERT_EQ(got.size(), c.records.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].result, c.records[i].result) << c.what << " record " << i + 1;
      if (got[i].result != 1) continue;
      EXPECT_EQ(got[i].label, c.records[i].label) << c.what << " record " << i + 1;
      EXPECT_DOUBLE_EQ(got[i].y, c.records[i].y) << c.what << " record " << i + 1;
    }
  }
}

// Letters make a record bad when they touch the first number, as in "12abc 3", but are passed over
// after the second, as in "12 3abc", which gives 12 and 3. The 76 blanks before "1 2" make 79
// characters, one too many even though both numbers are there.
TEST(DataRecords, NumericNumericRecords) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Record> records;
  } cases[] = {
      {"fixture: commas and blanks in any mix",
       corvid_test::read_fixture("corvid/data/fixtures/numeric_records.dat"),
       {{1, "", 1, 2},
        {1, "", 1, 2},
        {1, "", 1, 2},
        {1, "", 1, 2},
        {1, "", -15, 0.2},
        {1, "", 3, 0.25},
        {-1, "", 0, 0}}},
      {"one number", "5\n", {{0, "", 0, 0}}},
      {"letters for Y", "1 abc\n", {{0, "", 0, 0}}},
      {"value then letters", "12abc 3\n", {{0, "", 0, 0}}},
      {"letters after both", "12 3abc\n", {{1, "", 12, 3}, {-1, "", 0, 0}}},
      {"lone period", ". 5\n", {{0, "", 0, 0}}},
      {"no infinities", "inf 1\n", {{0, "", 0, 0}}},
      {"blank line", "1 2\n\n", {{1, "", 1, 2}, {0, "", 0, 0}}},
      {"last line without a line end", "1 2\n3 4", {{1, "", 1, 2}, {0, "", 0, 0}}},
      {"79 characters", std::string(76, ' ') + "1 2\n", {{0, "", 0, 0}}},
  };
  for (const auto& c : cases) {
    std::vector<Record> got = read_records(c.bytes, false);
    ASSERT_EQ(got.size(), c.records.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].result, c.records[i].result) << c.what << " record " << i + 1;
      if (got[i].result != 1) continue;
      EXPECT_DOUBLE_EQ(got[i].x, c.records[i].x) << c.what << " record " << i + 1;
      EXPECT_DOUBLE_EQ(got[i].y, c.records[i].y) << c.what << " record " << i + 1;
    }
  }
}

// The hundred and one lines run from "0 1" to "100 1", one more than a set takes. A full set is
// reported apart from a bad record, and neither flag is raised when the file simply ends.
TEST(DataRecords, AWholeFileStopsAtItsEndABadRecordOrAFullSet) {
  std::string hundred_and_one;
  for (int i = 0; i < 101; ++i) hundred_and_one += std::to_string(i) + " 1\n";
  const struct Case {
    const char* what;
    int16_t kind;
    std::string bytes;
    int count;
    bool bad;
    bool full;
  } cases[] = {
      {"two good records", corvid::KIND_TEXT_NUMERIC, "\"A\" 1\n\"B\" 2\n", 2, false, false},
      {"empty file", corvid::KIND_TEXT_NUMERIC, "", 0, false, false},
      {"bad second record", corvid::KIND_TEXT_NUMERIC, "\"A\" 1\nB 2\n\"C\" 3\n", 1, true, false},
      {"last line without its line feed", corvid::KIND_NUMERIC_NUMERIC, "1 2\n3 4", 1, true, false},
      {"a record past the hundredth is not read", corvid::KIND_NUMERIC_NUMERIC, hundred_and_one,
       100, false, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("set.dat", c.bytes);
    platform::DosFileReader file;
    ASSERT_TRUE(file.open(dir.file("set.dat"))) << c.what;
    static corvid::DataSet set;
    // The call below is given no kind of its own, so this field is what tells it which form of
    // record to expect.
    set.kind = c.kind;
    corvid::DataFileRead read = corvid::read_data_file(file, set);
    EXPECT_EQ(read.count, c.count) << c.what;
    EXPECT_EQ(read.bad_record, c.bad) << c.what;
    EXPECT_EQ(read.full, c.full) << c.what;
    if (c.count > 0 && c.kind == corvid::KIND_TEXT_NUMERIC) {
      EXPECT_STREQ(set.points[0].label, "A") << c.what;
    }
    if (c.full) {
      // The x values count from 0 as the slots do, so the hundredth record, "99 1", belongs in
      // slot 99.
      EXPECT_EQ(set.points[99].x, 99.0) << c.what;
    }
  }
}

}  // namespace
