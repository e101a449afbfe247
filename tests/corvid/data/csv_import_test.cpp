// CSV files as data sets: the cells, the header, the kind, the limits and
// what is refused, one case a row.
#include "corvid/data/csv_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvid/state/chart_state.h"

namespace {

using corvid::CsvKind;
using corvid::data_sets;

// A set as the case expects it: its legend ("" for none) and its points as
// "label=y" or "x=y".
struct Set {
  std::string legend;
  std::vector<std::string> points;
};

std::string point_text(const corvid::DataSet& ds, int p) {
  char y[32];
  std::snprintf(y, sizeof y, "%g", ds.points[p].y);
  if (ds.kind == corvid::KIND_TEXT_NUMERIC) return std::string(ds.points[p].label) + "=" + y;
  char x[32];
  std::snprintf(x, sizeof x, "%g", ds.points[p].x);
  return std::string(x) + "=" + y;
}

std::vector<Set> sets_now() {
  std::vector<Set> out;
  for (const corvid::DataSet& ds : data_sets) {
    Set s{ds.has_legend ? ds.legend_title : "", {}};
    for (int p = 0; p < ds.count; ++p) s.points.push_back(point_text(ds, p));
    out.push_back(s);
  }
  while (!out.empty() && out.back().points.empty() && out.back().legend.empty()) out.pop_back();
  return out;
}

std::string rows_of(int count, int columns) {
  std::string out;
  for (int r = 1; r <= count; ++r) {
    out += std::to_string(r);
    for (int c = 1; c < columns; ++c) out += "," + std::to_string(r * 10 + c);
    out += "\n";
  }
  return out;
}

TEST(CsvImport, FilesBecomeSets) {
  const struct {
    const char* what;
    std::string csv;
    CsvKind kind;
    int16_t expect_kind;
    std::vector<Set> sets;
    std::vector<std::string> warnings;
  } cases[] = {
      {"header, labels, CR LF", "Month,Sales,Costs\r\nJan,10,7\r\nFeb,12.5,8\r\n", CsvKind::Detect,
       corvid::KIND_TEXT_NUMERIC, {{"Sales", {"Jan=10", "Feb=12.5"}}, {"Costs", {"Jan=7", "Feb=8"}}}, {}},
      {"no header, numbers first: Numeric-Numeric", "1,2\n2,4\n3,-1e2", CsvKind::Detect,
       corvid::KIND_NUMERIC_NUMERIC, {{"", {"1=2", "2=4", "3=-100"}}}, {}},
      {"header over numbers", "x;y\n0;1\n1;3\n", CsvKind::Detect, corvid::KIND_NUMERIC_NUMERIC,
       {{"y", {"0=1", "1=3"}}}, {}},
      {"semicolons, commas inside quotes", "\"a,b\";1\n\"c\";2\n", CsvKind::Detect,
       corvid::KIND_TEXT_NUMERIC, {{"", {"a,b=1", "c=2"}}}, {}},
      {"tabs, blanks around cells", "Jan\t 1 \t2\nFeb\t3\t 4\n", CsvKind::Detect, corvid::KIND_TEXT_NUMERIC,
       {{"", {"Jan=1", "Feb=3"}}, {"", {"Jan=2", "Feb=4"}}}, {}},
      {"doubled quotes, a line end in a quoted cell, blank lines", "\n\"say \"\"hi\"\"\",1\n\n\"two\nlines\",2\n \n",
       CsvKind::Detect, corvid::KIND_TEXT_NUMERIC, {{"", {"say 'hi'=1", "two lines=2"}}}, {}},
      {"empty cells give no point", "Name,A,B\nx,1,\ny,,2\nz,3\n", CsvKind::Detect, corvid::KIND_TEXT_NUMERIC,
       {{"A", {"x=1", "z=3"}}, {"B", {"y=2"}}}, {}},
      {"long labels and titles are cut", "k,ABCDEFGHIJKLMNOPQRSTUVWXYZ\nabcdefghijklmnopqrstuvwxyz,1\n",
       CsvKind::Detect, corvid::KIND_TEXT_NUMERIC, {{"ABCDEFGHIJKLMNOPQRSTUVWX", {"abcdefghijklmnopqrst=1"}}}, {}},
      {"numbers as labels when asked", "1,5\n2,6\n", CsvKind::TextNumeric, corvid::KIND_TEXT_NUMERIC,
       {{"", {"1=5", "2=6"}}}, {}},
      {"UTF-8 to code page 437", "Stadt,Einw\xC3\xB6hner\nK\xC3\xB6ln,1\nMalm\xC3\xB6,2\n", CsvKind::Detect,
       corvid::KIND_TEXT_NUMERIC, {{"Einw\x94hner", {"K\x94ln=1", "Malm\x94=2"}}}, {}},
      {"UTF-8 without a code: ? and one warning", "a,b\n\xE2\x82\xAC,1\nx\xE2\x82\xAC,2\n", CsvKind::Detect,
       corvid::KIND_TEXT_NUMERIC, {{"b", {"?=1", "x?=2"}}},
       {"row 2: characters that code page 437 does not have became \"?\""}},
      {"code page 437 bytes stay", "Caf\x82,1\n", CsvKind::Detect, corvid::KIND_TEXT_NUMERIC,
       {{"", {"Caf\x82=1"}}}, {}},
      {"seven columns: five sets kept", "1,2,3,4,5,6,7\n", CsvKind::Detect, corvid::KIND_NUMERIC_NUMERIC,
       {{"", {"1=2"}}, {"", {"1=3"}}, {"", {"1=4"}}, {"", {"1=5"}}, {"", {"1=6"}}},
       {"the file has 6 columns of values; only the first 5 (data sets A to E) are kept"}},
  };
  for (const auto& c : cases) {
    corvid::init_chart_state();
    corvid::CsvImport got = corvid::import_csv(c.csv, c.kind, data_sets);
    ASSERT_TRUE(got.ok) << c.what << ": " << got.error;
    EXPECT_EQ(got.kind, c.expect_kind) << c.what;
    EXPECT_EQ(got.warnings, c.warnings) << c.what;
    std::vector<Set> now = sets_now();
    ASSERT_EQ(now.size(), c.sets.size()) << c.what;
    for (size_t s = 0; s < now.size(); ++s) {
      EXPECT_EQ(now[s].legend, c.sets[s].legend) << c.what << ", set " << s;
      EXPECT_EQ(now[s].points, c.sets[s].points) << c.what << ", set " << s;
      EXPECT_EQ(data_sets[s].kind, c.expect_kind) << c.what;
    }
  }
}

TEST(CsvImport, MoreRowsThanTheChartHoldsAreSummarisedByMean) {
  corvid::init_chart_state();
  corvid::CsvImport got = corvid::import_csv("x,y\n" + rows_of(130, 2), CsvKind::Detect, data_sets);
  ASSERT_TRUE(got.ok) << got.error;
  EXPECT_EQ(got.warnings, std::vector<std::string>{"130 rows a set are more than the chart's 100 points: each point "
                                                   "is the mean of 2 rows (--every or --bin choose otherwise)"});
  // Rows 1 and 2 make the first point, rows 129 and 130 the last.
  EXPECT_EQ(data_sets[0].count, 65);
  EXPECT_EQ(point_text(data_sets[0], 0), "1.5=16");
  EXPECT_EQ(point_text(data_sets[0], 64), "129.5=1296");
}

TEST(CsvImport, RefusedFilesLeaveTheSetsAsTheyWere) {
  const struct {
    const char* what;
    std::string csv;
    CsvKind kind;
    std::string error;
  } cases[] = {
      {"a value that is no number", "Month,Sales\nJan,10\nFeb,ten\n", CsvKind::Detect,
       "row 3, column 2: \"ten\" is not a number"},
      {"a number with more after it", "1,2\n2,3x\n", CsvKind::Detect, "row 2, column 2: \"3x\" is not a number"},
      {"the row counts lines of the file", "a,b\n\n\n\"x\ny\",1\nz,\"1,5\"\n", CsvKind::Detect,
       "row 6, column 2: \"1,5\" is not a number"},
      {"a label where an X value is asked for", "1,2\nJan,3\n", CsvKind::NumericNumeric,
       "row 2, column 1: \"Jan\" is not a number"},
      {"a quote never closed", "a,1\n\"b,2\n", CsvKind::Detect, "row 2: a quoted cell is not closed"},
      {"one column only", "Jan\nFeb\n", CsvKind::Detect,
       "no data: each row needs a label or X value and at least one value after it"},
      {"a header and nothing under it", "Month,Sales\n", CsvKind::Detect,
       "no data: each row needs a label or X value and at least one value after it"},
      {"nothing at all", "", CsvKind::Detect,
       "no data: each row needs a label or X value and at least one value after it"},
  };
  for (const auto& c : cases) {
    corvid::init_chart_state();
    data_sets[0].count = 1;
    corvid::copy_text(data_sets[0].points[0].label, sizeof data_sets[0].points[0].label, "kept");
    corvid::CsvImport got = corvid::import_csv(c.csv, c.kind, data_sets);
    EXPECT_FALSE(got.ok) << c.what;
    EXPECT_EQ(got.error, c.error) << c.what;
    EXPECT_EQ(data_sets[0].count, 1) << c.what;
    EXPECT_STREQ(data_sets[0].points[0].label, "kept") << c.what;
  }
}

}  // namespace
