// Files as they come from spreadsheets and statistics programs: missing
// values, decimal commas between semicolons, dates in the common forms and
// a column whose dates say neither order. Each is a small file beside the
// test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "corvid/data/csv_dates.h"
#include "corvid/data/csv_import.h"
#include "corvid/data/csv_reader.h"
#include "corvid/state/chart_state.h"

namespace {

// TEST_FIXTURES_DIR has to be defined as a string when this file is compiled; the tests do not
// depend on the working directory if it is an absolute path.
std::string fixture(const char* name) { return std::string(TEST_FIXTURES_DIR) + "/corvid/data/fixtures/" + name; }

corvid::CsvImport import_file(const char* name, const corvid::CsvRequest& request, corvid::ChartState& state) {
  corvid::CsvReader reader;
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value. If the file does not open, the failure is recorded and the import still runs.
  EXPECT_TRUE(reader.open_file(fixture(name))) << name;
  return corvid::import_csv(reader, request, state.data_sets);
}

// "x=y" a point, as %g writes them ("nan" for a gap).
std::vector<std::string> points_of(const corvid::DataSet& ds) {
  std::vector<std::string> out;
  for (int p = 0; p < ds.count; ++p) {
    char text[64];
    std::snprintf(text, sizeof text, "%g=%g", ds.points[p].x, ds.points[p].y);
    out.push_back(text);
  }
  return out;
}

TEST(CsvMessyFiles, MissingValuesAreGapsInADrawingAndNoPointsElsewhere) {
  // With gaps, both sets keep one point for each of the seven rows, so the same index means the
  // same row in either. Without gaps a missing value gives no point: north keeps three and south
  // two.
  const struct {
    bool gaps;
    std::vector<std::string> north, south;
  } cases[] = {
      // A row without its X (".") is a gap in every set.
      {true,
       {"2001=1.5", "2002=nan", "2003=nan", "2004=4", "2005=nan", "nan=nan", "2007=7"},
       {"2001=nan", "2002=2", "2003=nan", "2004=nan", "2005=5", "nan=nan", "2007=nan"}},
      {false, {"2001=1.5", "2004=4", "2007=7"}, {"2002=2", "2005=5"}},
  };
  for (const auto& c : cases) {
    corvid::CsvRequest request;
    request.gaps = c.gaps;
    corvid::ChartState state;
    corvid::CsvImport got = import_file("na_cells.csv", request, state);
    ASSERT_TRUE(got.ok) << got.error;
    // Text in a value or X cell could turn the column into labels, so the kind shows that the
    // markers were taken as missing values.
    EXPECT_EQ(got.kind, corvid::KIND_NUMERIC_NUMERIC) << "the markers are no text";
    EXPECT_TRUE(got.warnings.empty());
    EXPECT_EQ(std::string(state.data_sets[0].legend_title), "north");
    EXPECT_EQ(points_of(state.data_sets[0]), c.north) << "gaps " << c.gaps;
    EXPECT_EQ(points_of(state.data_sets[1]), c.south) << "gaps " << c.gaps;
  }
}

TEST(CsvMessyFiles, ASummaryLeavesMissingValuesOutAndIsAGapOnlyOfNoneElse) {
  corvid::CsvRequest request;
  request.gaps = true;
  request.every = 1;
  request.bin = corvid::CsvBin::Mean;
  request.point_limit = 4;  // seven rows, two a point
  corvid::ChartState state;
  corvid::CsvImport got = import_file("na_cells.csv", request, state);
  ASSERT_TRUE(got.ok) << got.error;
  // The pairs are 2001 and 2002, 2003 and 2004, 2005 and the row without X, then 2007 alone. The
  // first pair has just 1.5 at 2001, so the point stays at 2001 instead of moving to 2001.5.
  EXPECT_EQ(points_of(state.data_sets[0]), (std::vector<std::string>{"2001=1.5", "2004=4", "2005=nan", "2007=7"}));
  // Neither 2003 nor 2004 has a value here, so the pair is a gap, placed at the X of its first
  // row.
  EXPECT_EQ(points_of(state.data_sets[1]), (std::vector<std::string>{"2002=2", "2003=nan", "2005=5", "2007=nan"}));
}

TEST(CsvMessyFiles, DecimalCommasBetweenSemicolons) {
  const std::vector<std::string> temperature = {"2020.16=10.5", "2020.17=-3.25", "2020.17=1012.5"};
  const std::vector<std::string> rain = {"2020.16=1.2", "2020.17=0"};
  // The zero character leaves the decimal mark to be worked out from the file, and the comma
  // states it. Both must give the same points.
  for (char decimal : {'\0', ','}) {
    corvid::CsvRequest request;
    request.decimal = decimal;
    corvid::ChartState state;
    corvid::CsvImport got = import_file("semicolon_decimal_comma.csv", request, state);
    ASSERT_TRUE(got.ok) << got.error;
    EXPECT_TRUE(got.warnings.empty()) << got.warnings.front();
    EXPECT_TRUE(got.x_dates);
    EXPECT_EQ(points_of(state.data_sets[0]), temperature) << "decimal '" << decimal << "'";
    EXPECT_EQ(points_of(state.data_sets[1]), rain) << "decimal '" << decimal << "'";
  }
  // Told that the points are the decimals, the file's commas are no numbers.
  corvid::CsvRequest request;
  request.decimal = '.';
  corvid::ChartState state;
  corvid::CsvImport got = import_file("semicolon_decimal_comma.csv", request, state);
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.error, "row 2, column 3: \"1,2\" is not a number");
  // Points in a semicolon file stay decimal points; a comma file's commas
  // part cells whatever they hold.
  got = corvid::import_csv("a;b\n1;2.5\n2;3,5\n", request = {}, state.data_sets);
  // The 2.5 in row 2 uses a point, so 3,5 in the next row is refused instead of being read with a
  // second decimal mark.
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.error, "row 3, column 2: \"3,5\" is not a number");
  // The call before this one also reset the request, so the '.' set earlier no longer applies. The
  // quotes keep 2,5 together as one cell.
  got = corvid::import_csv("a,b\n1,\"2,5\"\n", request, state.data_sets);
  EXPECT_FALSE(got.ok) << "a comma file has no decimal commas unless told";
  request.decimal = ',';
  got = corvid::import_csv("a,b\n1,\"2,5\"\n", request, state.data_sets);
  ASSERT_TRUE(got.ok) << got.error;
  EXPECT_EQ(points_of(state.data_sets[0]), std::vector<std::string>{"1=2.5"});
}

TEST(CsvMessyFiles, DatesInTheCommonForms) {
  const struct {
    const char* file;
    // When empty, the import has to find the form from the column itself. The ambiguous file is
    // read once with each order: its first cell, 01/02/2020, is February 1 with the day first and
    // January 2 with the month first.
    std::string format;
    const char* first;  // the first and second rows' dates, as ISO writes them
    const char* second;
  } cases[] = {
      {"dates_us.csv", "", "2020-01-15", "2020-02-01"},
      {"dates_day_first.csv", "", "2020-01-15", "2020-02-01"},
      {"dates_dotted.csv", "", "2020-01-15", "2020-02-01"},
      {"dates_year_month.csv", "", "2020-01-01", "2020-02-01"},
      {"dates_quarters.csv", "", "2020-01-01", "2020-04-01"},
      {"dates_month_names.csv", "", "2020-01-01", "2020-02-01"},
      {"dates_unix_seconds.csv", "%s", "2020-01-01", "2020-02-01"},
      {"dates_ambiguous.csv", "%d/%m/%Y", "2020-02-01", "2020-04-03"},
      {"dates_ambiguous.csv", "%m/%d/%Y", "2020-01-02", "2020-03-04"},
  };
  for (const auto& c : cases) {
    corvid::CsvRequest request;
    request.date_format = c.format;
    corvid::ChartState state;
    corvid::CsvImport got = import_file(c.file, request, state);
    ASSERT_TRUE(got.ok) << c.file << ": " << got.error;
    EXPECT_TRUE(got.x_dates) << c.file;
    // Checked before points 0 and 1 are read, so a short import ends the test here.
    ASSERT_GE(state.data_sets[0].count, 2) << c.file;
    double first = 0, second = 0;
    ASSERT_TRUE(corvid::date_in_years(c.first, &first));
    ASSERT_TRUE(corvid::date_in_years(c.second, &second));
    // Compared as doubles and not through points_of, whose six digits show 2020-01-01 and
    // 2020-01-02 both as 2020.
    EXPECT_DOUBLE_EQ(state.data_sets[0].points[0].x, first) << c.file << " " << c.format;
    EXPECT_DOUBLE_EQ(state.data_sets[0].points[1].x, second) << c.file << " " << c.format;
  }
  // Without %s the seconds are plain numbers, as a column of counts would be.
  corvid::ChartState state;
  corvid::CsvImport got = import_file("dates_unix_seconds.csv", corvid::CsvRequest{}, state);
  ASSERT_TRUE(got.ok) << got.error;
  EXPECT_FALSE(got.x_dates);
  // This is the start of 2020 in seconds since 1970, the same cell that %s turned into 2020-01-01
  // above.
  EXPECT_EQ(state.data_sets[0].points[0].x, 1577836800);
}

// The order is settled for the column as a whole: one date such as 01/15/2020 can only be month
// first and decides for the rest. With no such date, or with dates that contradict each other, the
// import stops instead of choosing. A given format is binding as well, so 15 as a month under
// %d/%m/%Y is an error.
TEST(CsvMessyFiles, AColumnWhoseDatesSayNoOrderIsRefused) {
  const struct {
    const char* file;
    std::string format;
    std::string error;
  } cases[] = {
      {"dates_ambiguous.csv", "",
       "row 2, column 1: \"01/02/2020\" may be month first or day first, and no date of the column says which; "
       "--date-format %m/%d/%Y or %d/%m/%Y does"},
      {"dates_mixed_order.csv", "",
       "row 2, column 1: the column's dates are neither all month first nor all day first; --date-format says how "
       "they are written"},
      {"dates_us.csv", "%d/%m/%Y", "row 2, column 1: \"01/15/2020\" is no date as --date-format %d/%m/%Y writes one"},
  };
  for (const auto& c : cases) {
    corvid::CsvRequest request;
    request.date_format = c.format;
    corvid::ChartState state;
    // A count that no import set, so any change to it shows that a refused file touched the sets.
    state.data_sets[0].count = 3;
    corvid::CsvImport got = import_file(c.file, request, state);
    EXPECT_FALSE(got.ok) << c.file;
    EXPECT_EQ(got.error, c.error);
    EXPECT_EQ(state.data_sets[0].count, 3) << "the sets stay as they were";
  }
  // Asked for labels, the same cells are labels and need no order.
  corvid::CsvRequest request;
  // As labels the cells are copied as text, so the file refused above is taken and its first cell
  // comes out unchanged.
  request.kind = corvid::CsvKind::TextNumeric;
  corvid::ChartState state;
  corvid::CsvImport got = import_file("dates_ambiguous.csv", request, state);
  ASSERT_TRUE(got.ok) << got.error;
  EXPECT_EQ(std::string(state.data_sets[0].points[0].label), "01/02/2020");
}

}  // namespace
