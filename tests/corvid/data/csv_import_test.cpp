// CSV files as data sets: the cells, the header, the kind, the limits and
// what is refused, one case a row.
#include "corvid/data/csv_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvid/state/chart_state.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid::CsvKind;

// A set as the case expects it: its legend ("" for none) and its points as
// "label=y" or "x=y".
struct Set {
  std::string legend;
  std::vector<std::string> points;
};

// %g keeps six significant digits, so expected X values are rounded: 2001-07-02 is 2001.4986 and
// is written 2001.5, and 2000-02-01 is 2000.0847 and is written 2000.08. Tests that need the exact
// double compare the point itself.
std::string point_text(const corvid::DataSet& ds, int p) {
  char y[32];
  std::snprintf(y, sizeof y, "%g", ds.points[p].y);
  if (ds.kind == corvid::KIND_TEXT_NUMERIC) return std::string(ds.points[p].label) + "=" + y;
  char x[32];
  std::snprintf(x, sizeof x, "%g", ds.points[p].x);
  return std::string(x) + "=" + y;
}

// Slots at the end with neither points nor legend are dropped, so a case lists just the sets it
// fills. An empty set before a filled one stays, which keeps the index here equal to the index in
// the state.
std::vector<Set> sets_now(corvid::ChartState& state) {
  std::vector<Set> out;
  for (const corvid::DataSet& ds : state.data_sets) {
    // The title counts only when has_legend is set; text left in the title without the flag reads
    // as no legend.
    Set s{ds.has_legend ? ds.legend_title : "", {}};
    for (int p = 0; p < ds.count; ++p) s.points.push_back(point_text(ds, p));
    out.push_back(s);
  }
  while (!out.empty() && out.back().points.empty() && out.back().legend.empty()) out.pop_back();
  return out;
}

void expect_sets(corvid::ChartState& state, const std::vector<Set>& want, const char* what) {
  std::vector<Set> now = sets_now(state);
  // A fatal assertion leaves this helper, not the test that called it. It has to come before the
  // loop, which would otherwise index past the end of the shorter list.
  ASSERT_EQ(now.size(), want.size()) << what;
  for (size_t s = 0; s < now.size(); ++s) {
    EXPECT_EQ(now[s].legend, want[s].legend) << what << ", set " << s;
    EXPECT_EQ(now[s].points, want[s].points) << what << ", set " << s;
  }
}

// The first cell is the row number r and the cell c places after it holds r * 10 + c, so
// rows_of(2, 2) gives 1,11 and 2,21. No header is written; a caller that wants one puts it in
// front.
std::string rows_of(int count, int columns) {
  std::string out;
  for (int r = 1; r <= count; ++r) {
    out += std::to_string(r);
    for (int c = 1; c < columns; ++c) out += "," + std::to_string(r * 10 + c);
    out += "\n";
  }
  return out;
}

// The first column gives labels or X values and the columns after it become sets. In the empty
// cells case, row z ends after its first value, and the missing cell counts as empty: A gets x and
// z, B gets y alone. Titles are cut to 24 characters and labels to 20. Inside quotes a doubled
// quote becomes a single one and a line end becomes a blank.
TEST(CsvImport, FilesBecomeSets) {
  const struct {
    const char* what;
    std::string csv;
    CsvKind kind;
    // With Detect this is what the import must find out from the cells. The rows 1,5 and 2,6 would
    // pass as numbers, so that case asks for TextNumeric to get labels.
    int16_t expect_kind;
    std::vector<Set> sets;
    // The whole list is compared, so an empty one demands that the import says nothing. A
    // character problem is reported once, with the first row it occurs in, however many rows share
    // it.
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
      {"UTF-8 without a code: ? and one warning", "a,b\n\xE6\x9D\xB1,1\nx\xE6\x9D\xB1,2\n", CsvKind::Detect,
       corvid::KIND_TEXT_NUMERIC, {{"b", {"?=1", "x?=2"}}},
       {"row 2: characters that code page 437 does not have became \"?\""}},
      {"UTF-8 with no code but a near one: that one and one warning",
       "Jahr,Nieder\xC5\xA1lag \xE2\x80\x93 mm\n\xE2\x80\x9CN\xE2\x80\x9D,1\n\xC5\x81\xC3\xB3" "d\xC5\xBA,2\n", CsvKind::Detect,
       corvid::KIND_TEXT_NUMERIC, {{"Niederslag - mm", {"'N'=1", "L\xA2" "dz=2"}}},
       {"row 1: characters that code page 437 does not have are drawn as the nearest it has (\"-\" for a dash)"}},
      {"code page 437 bytes stay", "Caf\x82,1\n", CsvKind::Detect, corvid::KIND_TEXT_NUMERIC,
       {{"", {"Caf\x82=1"}}}, {}},
      {"seven columns: five sets kept", "1,2,3,4,5,6,7\n", CsvKind::Detect, corvid::KIND_NUMERIC_NUMERIC,
       {{"", {"1=2"}}, {"", {"1=3"}}, {"", {"1=4"}}, {"", {"1=5"}}, {"", {"1=6"}}},
       {"the file has 6 columns of values; only the first 5 (data sets A to E) are kept"}},
  };
  for (const auto& c : cases) {
    // A fresh state for each case keeps the sets of one case from showing up in the next.
    corvid::ChartState state;
    corvid::CsvImport got = corvid::import_csv(c.csv, c.kind, state.data_sets);
    ASSERT_TRUE(got.ok) << c.what << ": " << got.error;
    EXPECT_EQ(got.kind, c.expect_kind) << c.what;
    EXPECT_EQ(got.warnings, c.warnings) << c.what;
    expect_sets(state, c.sets, c.what);
    // The kind must be set on every slot, the unfilled ones included, not just on the sets that
    // received points.
    for (const corvid::DataSet& ds : state.data_sets) EXPECT_EQ(ds.kind, c.expect_kind) << c.what;
  }
}

TEST(CsvImport, MoreRowsThanTheChartHoldsAreSummarisedByMean) {
  corvid::ChartState state;
  // 130 rows do not fit 100 points, so the rows are grouped by the smallest whole number that
  // makes them fit: two a point, which leaves 65 points.
  corvid::CsvImport got = corvid::import_csv("x,y\n" + rows_of(130, 2), CsvKind::Detect, state.data_sets);
  ASSERT_TRUE(got.ok) << got.error;
  // The grouping was not asked for, so the import has to say it happened and name the options that
  // change it.
  EXPECT_EQ(got.warnings, std::vector<std::string>{"130 rows a set are more than the chart's 100 points: each point "
                                                   "is the mean of 2 rows (--every or --bin choose otherwise)"});
  // Rows 1 and 2 make the first point, rows 129 and 130 the last.
  EXPECT_EQ(state.data_sets[0].count, 65);
  // Rows 1 and 2 hold 11 and 21, mean 16, at X 1.5. Rows 129 and 130 hold 1291 and 1301, mean
  // 1296, at X 129.5.
  EXPECT_EQ(point_text(state.data_sets[0], 0), "1.5=16");
  EXPECT_EQ(point_text(state.data_sets[0], 64), "129.5=1296");
}

// A request as a case gives it: columns, series, every, bin, limit.
struct Ask {
  // The cases fill these fields by position, so a new field belongs at the end; one put in the
  // middle would shift the values of the cases after it.
  std::string x = {};
  // An entry is a header name in either case or a column number counted from 1. The sets come out
  // in the order given here, not in the file's order, and an empty list leaves the choice to the
  // import.
  std::vector<std::string> y = {};
  std::string series = {};
  int every = 1;
  corvid::CsvBin bin = corvid::CsvBin::Automatic;
  int limit = corvid::MAX_POINTS;
  CsvKind kind = CsvKind::Detect;
};

// Starts from a default request, so settings that Ask has no field for, such as gaps, decimal and
// date_format, keep their defaults in these tests.
corvid::CsvRequest request_of(const Ask& a) {
  corvid::CsvRequest r;
  r.x = a.x;
  r.y = a.y;
  r.series = a.series;
  r.every = a.every;
  r.bin = a.bin;
  // Both limits get the same number, so a case's limit holds whether its points carry labels or X
  // values.
  r.point_limit = r.label_point_limit = a.limit;
  r.kind = a.kind;
  return r;
}

TEST(CsvImport, ColumnsSeriesAndDates) {
  // 2012 is a leap year and July 2 has 183 days before it, so the second row lies at exactly
  // 2012.5.
  const std::string weather =
      "date,precipitation,temp_max,weather\n2012-01-01,0.0,12.8,drizzle\n2012-07-02,10.9,10.6,rain\n";
  // A long table has one row for each symbol and date, and the symbols are mixed. Sets follow the
  // first appearance of a symbol, which gives MSFT, AMZN, IBM, and a set takes just its own rows:
  // IBM ends up with one point.
  const std::string stocks = "symbol,date,price\nMSFT,Jan 1 2000,39.81\nAMZN,Jan 1 2000,64.56\n"
                             "MSFT,Feb 1 2000,36.35\nIBM,Jan 1 2000,100.52\nAMZN,Feb 1 2000,68.87\n";
  const struct {
    const char* what;
    std::string csv;
    Ask ask;
    int16_t kind;
    // Whether X was read as dates. It is false when the weather column supplies the labels,
    // although the same file has a date column.
    bool dates;
    std::vector<Set> sets;
    std::vector<std::string> warnings;
  } cases[] = {
      {"a text column beside numbers is left out; dates in years", weather, {}, corvid::KIND_NUMERIC_NUMERIC, true,
       {{"precipitation", {"2012=0", "2012.5=10.9"}}, {"temp_max", {"2012=12.8", "2012.5=10.6"}}},
       {"column 4 (weather) holds no numbers; left out (--y chooses the columns)"}},
      {"columns by name, either case, and by number", weather, {"1", {"TEMP_MAX", "2"}}, corvid::KIND_NUMERIC_NUMERIC,
       true, {{"temp_max", {"2012=12.8", "2012.5=10.6"}}, {"precipitation", {"2012=0", "2012.5=10.9"}}}, {}},
      {"the text column as labels", weather, {"weather", {"temp_max"}}, corvid::KIND_TEXT_NUMERIC, false,
       {{"temp_max", {"drizzle=12.8", "rain=10.6"}}}, {}},
      {"a long table: a set a series, in order of appearance", stocks, {"date", {"price"}, "symbol"},
       corvid::KIND_NUMERIC_NUMERIC, true,
       {{"MSFT", {"2000=39.81", "2000.08=36.35"}}, {"AMZN", {"2000=64.56", "2000.08=68.87"}}, {"IBM", {"2000=100.52"}}},
       {}},
      {"a long table's X and values found without --x and --y", "k,when,v\na,x,1\nb,x,2\na,y,3\n", {"", {}, "k"},
       corvid::KIND_TEXT_NUMERIC, false, {{"a", {"x=1", "y=3"}}, {"b", {"x=2"}}}, {}},
      {"a sixth series is left out", "s,x,y\na,1,1\nb,1,2\nc,1,3\nd,1,4\ne,1,5\nf,1,6\nf,2,7\n", {"", {}, "s"},
       corvid::KIND_NUMERIC_NUMERIC, false,
       {{"a", {"1=1"}}, {"b", {"1=2"}}, {"c", {"1=3"}}, {"d", {"1=4"}}, {"e", {"1=5"}}},
       {"more than 5 series; the rows of the others (2) are left out"}},
      {"empty cells give no point, with dates too", "d,a,b\n2001-01-01,1,\n2001-07-02,,2\n", {},
       corvid::KIND_NUMERIC_NUMERIC, true, {{"a", {"2001=1"}}, {"b", {"2001.5=2"}}}, {}},
      {"a byte order mark is no part of the first name", "\xEF\xBB\xBFwhen,v\n2001-01-01,4\n", {"when", {"v"}},
       corvid::KIND_NUMERIC_NUMERIC, true, {{"v", {"2001=4"}}}, {}},
  };
  for (const auto& c : cases) {
    corvid::ChartState state;
    corvid::CsvImport got = corvid::import_csv(c.csv, request_of(c.ask), state.data_sets);
    ASSERT_TRUE(got.ok) << c.what << ": " << got.error;
    EXPECT_EQ(got.kind, c.kind) << c.what;
    EXPECT_EQ(got.x_dates, c.dates) << c.what;
    // In the case of the sixth series the number in brackets counts rows, not series: f alone is
    // left out, but it has two rows.
    EXPECT_EQ(got.warnings, c.warnings) << c.what;
    expect_sets(state, c.sets, c.what);
  }
}

TEST(CsvImport, RowsGroupedIntoPoints) {
  // Ten rows: x 1 to 10, y 10 to 100; a second set with a gap at row 4.
  std::string ten = "x,y,z\n";
  // Row 4 ends in a comma with nothing after it, so its z cell is empty. The other z cells are 1,
  // which makes a sum of z the count of cells that were used.
  for (int r = 1; r <= 10; ++r) ten += std::to_string(r) + "," + std::to_string(r * 10) + "," + (r == 4 ? "" : "1") + "\n";
  using corvid::CsvBin;
  // Ten rows at a limit of 4 go three to a point: rows 1-3, 4-6, 7-9 and row 10 alone. X is the
  // mean of the group even for sum, min and max, while last takes the X of its row. With every 2
  // and a limit of 3, rows 1, 3, 5, 7, 9 remain and are then paired: 1 and 3 give 2=20, and 9
  // stands alone. When every is given without a bin, the surplus is cut off and not averaged.
  const struct {
    const char* what;
    Ask ask;
    std::vector<std::string> a;
    std::vector<std::string> warnings;
  } cases[] = {
      {"every third row", {"", {"y"}, "", 3}, {"1=10", "4=40", "7=70", "10=100"}, {}},
      {"automatic mean, said", {"", {"y"}, "", 1, CsvBin::Automatic, 4}, {"2=20", "5=50", "8=80", "10=100"},
       {"10 rows a set are more than the chart's 4 points: each point is the mean of 3 rows (--every or --bin "
        "choose otherwise)"}},
      {"sum", {"", {"y"}, "", 1, CsvBin::Sum, 4}, {"2=60", "5=150", "8=240", "10=100"}, {}},
      {"min", {"", {"y"}, "", 1, CsvBin::Min, 5}, {"1.5=10", "3.5=30", "5.5=50", "7.5=70", "9.5=90"}, {}},
      {"max", {"", {"y"}, "", 1, CsvBin::Max, 5}, {"1.5=20", "3.5=40", "5.5=60", "7.5=80", "9.5=100"}, {}},
      {"last: its row's X", {"", {"y"}, "", 1, CsvBin::Last, 5}, {"2=20", "4=40", "6=60", "8=80", "10=100"}, {}},
      {"a bin within the limit changes nothing", {"", {"y"}, "", 1, CsvBin::Max}, {"1=10", "2=20", "3=30", "4=40",
       "5=50", "6=60", "7=70", "8=80", "9=90", "10=100"}, {}},
      {"every, then bin", {"", {"y"}, "", 2, CsvBin::Mean, 3}, {"2=20", "6=60", "9=90"}, {}},
      {"every with more left than the chart holds", {"", {"y"}, "", 2, CsvBin::Automatic, 3}, {"1=10", "3=30", "5=50"},
       {"more points than the chart's 3 a set; only the first 3 are kept (--bin summarises)"}},
  };
  for (const auto& c : cases) {
    corvid::ChartState state;
    corvid::CsvImport got = corvid::import_csv(ten, request_of(c.ask), state.data_sets);
    ASSERT_TRUE(got.ok) << c.what << ": " << got.error;
    EXPECT_EQ(got.warnings, c.warnings) << c.what;
    std::vector<Set> now = sets_now(state);
    // sets_now drops empty sets at the end, so an import without points would leave nothing to
    // index below.
    ASSERT_FALSE(now.empty()) << c.what;
    EXPECT_EQ(now[0].points, c.a) << c.what;
  }
  // A set with an empty cell in a group is summarised from the cells it has.
  corvid::ChartState state;
  // Rows 3 and 4 form the second pair, but row 4 has no z. The point is 3=1 and not 3.5=1, so a
  // row with an empty cell counts neither in the value nor in the X.
  ASSERT_TRUE(corvid::import_csv(ten, request_of({"", {"z"}, "", 1, CsvBin::Sum, 5}), state.data_sets).ok);
  EXPECT_EQ(sets_now(state)[0].points, (std::vector<std::string>{"1.5=2", "3=1", "5.5=2", "7.5=2", "9.5=2"}));
}

// Errors are compared word for word. Rows count from 1 with the header included, so the first row
// of data is row 2, and columns count from 1 as they do in a request.
TEST(CsvImport, ChoicesThatDoNotFitTheFile) {
  const std::string stocks = "symbol,date,price\nMSFT,2000-01-01,39.81\n";
  // A chart's numbers must stay below 1e15 in size, and the limit itself is refused: -1e15 fails.
  // The rule covers X values and results too. Two cells of 9e14 are fine alone, but their sum of
  // 1.8e15 is refused at row 3, the second of the two rows.
  const struct {
    const char* what;
    std::string csv;
    Ask ask;
    std::string error;
  } cases[] = {
      {"no such name", stocks, {"", {"volume"}}, "no column \"volume\"; the header has: symbol, date, price"},
      {"a number past the last column", stocks, {"", {"4"}}, "no column 4: the file has 3"},
      {"column 0", stocks, {"0"}, "no column 0: columns count from 1"},
      {"a name without a header", "1,2\n3,4\n", {"", {"y"}}, "no column \"y\": the file has no header row; give the "
                                                            "column's number"},
      {"a long table with two value columns", "s,x,a,b\nm,1,2,3\n", {"", {}, "s"},
       "--series needs --y to say which column holds the values"},
      {"a long table given two --y", stocks, {"", {"date", "price"}, "symbol"},
       "a long table has one column of values: --y names one column with --series"},
      {"a date column among numbers", "x,y\n2001-01-01,1\n2001,2\n", {"", {}, "", 1, corvid::CsvBin::Automatic,
       corvid::MAX_POINTS, CsvKind::NumericNumeric}, "row 2, column 1: \"2001-01-01\" is not a number"},
      {"a chosen column that holds text", stocks, {"", {"symbol"}}, "row 2, column 1: \"MSFT\" is not a number"},
      {"a sum past what a chart labels", "x,y\n1,9e14\n2,9e14\n", {"", {}, "", 1, corvid::CsvBin::Sum, 1},
       "row 3: the sum of the rows of one point is out of range: a chart labels numbers below 1e15 either way"},
      {"a number past the doubles", "x,y\n1,2\n2,1e309\n", {},
       "row 3, column 2: \"1e309\" is out of range: a chart labels numbers below 1e15 either way"},
      {"a number a chart cannot label", "x,y\n1,1e308\n", {},
       "row 2, column 2: \"1e308\" is out of range: a chart labels numbers below 1e15 either way"},
      {"the limit itself, below zero", "x,y\n1,-1e15\n", {},
       "row 2, column 2: \"-1e15\" is out of range: a chart labels numbers below 1e15 either way"},
      {"an X value a chart cannot label", "x,y\n1,2\n-2e300,3\n", {},
       "row 3, column 1: \"-2e300\" is out of range: a chart labels numbers below 1e15 either way"},
      {"a line beyond the limit", "a,b\n" + std::string(corvid::CSV_ROW_MAX + 1, 'x') + ",1\n", {},
       "row 2: a line of more than 65536 bytes; no table has rows this long"},
  };
  for (const auto& c : cases) {
    corvid::ChartState state;
    corvid::CsvImport got = corvid::import_csv(c.csv, request_of(c.ask), state.data_sets);
    EXPECT_FALSE(got.ok) << c.what;
    EXPECT_EQ(got.error, c.error) << c.what;
  }
}

// The largest numbers a chart labels are taken as they are.
TEST(CsvImport, NumbersJustInsideWhatAChartLabelsAreTaken) {
  corvid::ChartState state;
  // These values lie just under 1e15. The X is a whole number below 2 to the power 53, so a double
  // holds it exactly.
  corvid::CsvImport got = corvid::import_csv("x,y\n-999999999999999,999999999999999.9\n", CsvKind::Detect,
                                             state.data_sets);
  ASSERT_TRUE(got.ok) << got.error;
  // Compared as doubles because point_text would round this to -1e+15 and hide a small error.
  EXPECT_EQ(state.data_sets[0].points[0].x, -999999999999999.0);
  EXPECT_EQ(state.data_sets[0].points[0].y, 999999999999999.9);
}

// A row's line end is no part of it: CR LF and LF rows of the longest
// length are both taken, and one byte more is refused with either.
TEST(CsvImport, TheLongestRowIsTheSameWithEitherLineEnd) {
  // The comma and the 1 take two bytes, so the row is exactly CSV_ROW_MAX bytes long without its
  // line end.
  const std::string longest = std::string(corvid::CSV_ROW_MAX - 2, 'x') + ",1";
  corvid_test::TempDir dir(true);
  for (const char* end : {"\n", "\r\n"}) {
    const std::string csv = std::string("a,b") + end + "first,2" + end + longest + end + "last,3" + end;
    corvid::ChartState in_memory;
    corvid::CsvImport got = corvid::import_csv(csv, CsvKind::Detect, in_memory.data_sets);
    ASSERT_TRUE(got.ok) << got.error;
    // The long cell is a label, so 20 of its characters are left. The row after it must still
    // arrive, which shows that reading goes on at the right place.
    expect_sets(in_memory, {{"b", {"first=2", std::string(20, 'x') + "=1", "last=3"}}}, end);
    // And read from a file, where the row crosses the reader's blocks.
    dir.write("long.csv", csv);
    corvid::CsvReader reader;
    ASSERT_TRUE(reader.open_file(dir.file("long.csv")));
    corvid::ChartState from_file;
    got = corvid::import_csv(reader, corvid::CsvRequest{}, from_file.data_sets);
    ASSERT_TRUE(got.ok) << got.error;
    // Compared with the sets read from memory, so both ways of reading must agree for this line
    // end.
    expect_sets(from_file, sets_now(in_memory), end);

    corvid::ChartState refused;
    // One more x puts the row a byte over the limit. It follows the header directly, so the error
    // names row 2.
    got = corvid::import_csv(std::string("a,b") + end + "x" + longest + end, CsvKind::Detect, refused.data_sets);
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.error, "row 2: a line of more than 65536 bytes; no table has rows this long");
  }
}

TEST(CsvImport, AFileReadAsAStreamIsReadAsInMemory) {
  // Rows that cross the reader's blocks, a quoted line end among them.
  std::string csv = "name,\"a\nb\",c\r\n";
  // The last column is 1 throughout, so its sum in a point equals the number of rows grouped
  // there. The other column repeats 0 to 6, so rows lost or read twice would shift its sums.
  for (int r = 0; r < 60000; ++r) csv += "\"row " + std::to_string(r) + "\"," + std::to_string(r % 7) + ",1\r\n";
  corvid_test::TempDir dir(true);
  dir.write("big.csv", csv);
  corvid::CsvReader reader;
  ASSERT_TRUE(reader.open_file(dir.file("big.csv")));
  corvid::ChartState state;
  // 60000 rows at the default limit of 100 points give 600 rows a point. A sum that was asked for
  // needs no warning.
  corvid::CsvImport from_file = corvid::import_csv(reader, request_of({"", {}, "", 1, corvid::CsvBin::Sum}), state.data_sets);
  ASSERT_TRUE(from_file.ok) << from_file.error;
  std::vector<Set> file_sets = sets_now(state);
  // The sets from the file are already copied out as text. Clearing the state before the second
  // import keeps old points from passing for new ones.
  corvid::init_chart_state(state);
  ASSERT_TRUE(corvid::import_csv(csv, request_of({"", {}, "", 1, corvid::CsvBin::Sum}), state.data_sets).ok);
  ASSERT_EQ(file_sets.size(), 2u);
  EXPECT_EQ(file_sets[0].legend, "a b");
  EXPECT_EQ(file_sets[0].points.size(), 100u);
  // A group takes the label of its first row, and 600 ones add up to 600.
  EXPECT_EQ(file_sets[1].points[0], "row 0=600");
  std::vector<Set> memory_sets = sets_now(state);
  for (size_t s = 0; s < 2; ++s) EXPECT_EQ(file_sets[s].points, memory_sets[s].points) << s;
}

// An import fills the sets completely or not at all. In the first case the row for Jan is good and
// the error comes a row later, so a point written while reading would be noticed here.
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
    corvid::ChartState state;
    // One point with a known label stands in for a chart already in use; its count and label are
    // checked again after the refusal.
    state.data_sets[0].count = 1;
    corvid::copy_text(state.data_sets[0].points[0].label, sizeof state.data_sets[0].points[0].label, "kept");
    corvid::CsvImport got = corvid::import_csv(c.csv, c.kind, state.data_sets);
    EXPECT_FALSE(got.ok) << c.what;
    EXPECT_EQ(got.error, c.error) << c.what;
    EXPECT_EQ(state.data_sets[0].count, 1) << c.what;
    EXPECT_STREQ(state.data_sets[0].points[0].label, "kept") << c.what;
  }
}

}  // namespace
