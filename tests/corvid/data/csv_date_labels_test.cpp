// A CSV file's column of dates as the labels of a chart by category: the
// unit the dates call for (the --bin period, else the coarsest that parts
// them), the labels in it, and the columns left as written: dates no unit
// parts, dates of no known order, numbers, and Input's data files.
#include "corvid/data/csv_date_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvid/data/csv_data_file.h"
#include "corvid/data/csv_import.h"
#include "corvid/data/csv_reader.h"
#include "corvid/state/chart_state.h"

namespace {

using corvid::CalendarPeriod;

std::string fixture(const char* name) { return std::string(TEST_FIXTURES_DIR) + "/corvid/data/fixtures/" + name; }

// Reads up to the set's count, so labels left in higher slots do not appear and a wrong count
// shows as a list of the wrong length.
std::vector<std::string> labels(const corvid::DataSet& ds) {
  std::vector<std::string> out;
  for (int p = 0; p < ds.count; ++p) out.push_back(ds.points[p].label);
  return out;
}

// Asks for text labels with numeric values, the kind of chart whose dates become labels. Without
// arguments no period is given, so the unit has to be found from the dates themselves.
corvid::CsvRequest labels_request(CalendarPeriod period = CalendarPeriod::None,
                                  corvid::CsvBin bin = corvid::CsvBin::Automatic) {
  corvid::CsvRequest request;
  request.kind = corvid::CsvKind::TextNumeric;
  request.period = period;
  request.bin = bin;
  return request;
}

// The first instant of a day of a year, counted from 0, as a decimal year.
double day_of(int year, int day) {
  // The Gregorian rule, needed because the fraction depends on the year's length: day 31 is 1
  // February, at 31/366 of 2020 but 31/365 of 2021.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return year + day / (leap ? 366.0 : 365.0);
}

// A unit parts the dates when no two different dates share a period of it. January and March 2020
// share a quarter, so they need months; three year ends lie in three years, so years will do
// although none is a year's start. A repeated date does not call for a finer unit. A lone date
// would be parted by any unit, so there the start it stands on decides: 1 April gives a quarter,
// 15 January a day. A period asked for is used even where it parts nothing, and weeks are named by
// a day.
TEST(CsvDateLabels, TheUnitIsTheCoarsestThatPartsTheDates) {
  const struct {
    const char* what;
    std::vector<double> dates;
    CalendarPeriod period, unit;
  } cases[] = {
      {"year ends", {day_of(2001, 364), day_of(2002, 364), day_of(2003, 364)}, CalendarPeriod::None,
       CalendarPeriod::Year},
      {"quarter starts", {2020, day_of(2020, 91), day_of(2020, 182)}, CalendarPeriod::None, CalendarPeriod::Quarter},
      {"months of one quarter", {2020, day_of(2020, 31), day_of(2020, 60)}, CalendarPeriod::None,
       CalendarPeriod::Month},
      {"every other month shares quarters", {2020, day_of(2020, 60), day_of(2020, 121)}, CalendarPeriod::None,
       CalendarPeriod::Month},
      {"mid-month days", {day_of(2020, 14), day_of(2020, 45)}, CalendarPeriod::None, CalendarPeriod::Month},
      {"days", {day_of(2020, 14), day_of(2020, 15), day_of(2020, 20)}, CalendarPeriod::None, CalendarPeriod::Day},
      {"out of order and repeated", {day_of(2020, 45), day_of(2020, 14), day_of(2020, 45)}, CalendarPeriod::None,
       CalendarPeriod::Month},
      {"hours of one day", {day_of(2020, 14), day_of(2020, 14) + 0.5 / 366}, CalendarPeriod::None,
       CalendarPeriod::None},
      {"a lone year start", {2020}, CalendarPeriod::None, CalendarPeriod::Year},
      {"a lone quarter start", {day_of(2020, 91)}, CalendarPeriod::None, CalendarPeriod::Quarter},
      {"a lone month start", {day_of(2020, 31)}, CalendarPeriod::None, CalendarPeriod::Month},
      {"a lone day", {day_of(2020, 14)}, CalendarPeriod::None, CalendarPeriod::Day},
      {"no dates", {}, CalendarPeriod::None, CalendarPeriod::None},
      {"the period asked for", {2020, day_of(2020, 1)}, CalendarPeriod::Quarter, CalendarPeriod::Quarter},
      {"weeks by their first day", {2020}, CalendarPeriod::Week, CalendarPeriod::Day},
  };
  for (const auto& c : cases)
    EXPECT_EQ(corvid::category_date_unit(c.dates, c.period), c.unit) << c.what;
}

// The set says which column of values is looked at: the monthly file is checked on its second set,
// which shows that labels are not given to the first set alone.
TEST(CsvDateLabels, FilesOfEachShapeAreLabelledInTheirUnit) {
  const struct {
    const char* file;
    int set;
    std::vector<std::string> labels;
  } cases[] = {
      {"category_monthly.csv", 1, {"Jan 2021", "Feb 2021", "Mar 2021", "Apr 2021", "May 2021", "Jun 2021"}},
      {"category_quarter_ends.csv", 0, {"Q1 2019", "Q2 2019", "Q3 2019", "Q4 2019", "Q1 2020", "Q2 2020"}},
      {"category_yearly.csv", 0, {"2001", "2002", "2003", "2004"}},
      {"category_daily_day_first.csv", 0, {"12 Jan 2021", "13 Jan 2021", "14 Jan 2021", "15 Jan 2021"}},
      {"dates_quarters.csv", 0, {"Q1 2020", "Q2 2020", "Q3 2020"}},
  };
  for (const auto& c : cases) {
    // Empty sets for each file, so no label of the file before can be left in a slot.
    corvid::DataSet sets[corvid::DATA_SET_COUNT] = {};
    corvid::CsvReader reader;
    ASSERT_TRUE(reader.open_file(fixture(c.file))) << c.file;
    corvid::CsvImport got = corvid::import_csv(reader, labels_request(), sets);
    ASSERT_TRUE(got.ok) << c.file << ": " << got.error;
    EXPECT_EQ(labels(sets[c.set]), c.labels) << c.file;
  }
}

TEST(CsvDateLabels, RowsSummarisedByPeriodAreLabelledByIt) {
  // Ninety days from 2020-01-01, the value the day of the month; one row
  // without its date, which falls in no month.
  std::string csv = "day,v\n";
  // February has 29 days because 2020 is a leap year; the last check of the XY graph depends on
  // it.
  const int month_days[] = {31, 29, 31};
  for (int m = 0; m < 3; ++m)
    for (int d = 1; d <= month_days[m]; ++d) csv += "2020-0" + std::to_string(m + 1) + "-" + (d < 10 ? "0" : "") +
                                                    std::to_string(d) + "," + std::to_string(d) + "\n";
  // The value is far above any day of a month, so if this row were counted in some period, that
  // period's maximum would be 1000 and not 31.
  csv += ",1000\n";
  const struct {
    CalendarPeriod period;
    std::vector<std::string> labels;
  } cases[] = {
      {CalendarPeriod::Month, {"Jan 2020", "Feb 2020", "Mar 2020"}},
      {CalendarPeriod::Quarter, {"Q1 2020"}},
      {CalendarPeriod::Year, {"2020"}},
  };
  for (const auto& c : cases) {
    corvid::DataSet sets[corvid::DATA_SET_COUNT] = {};
    // With the maximum, a period's value is its highest day number. The first period starts with
    // January in all three cases, so one expected value, 31, serves them all.
    corvid::CsvRequest request = labels_request(c.period, corvid::CsvBin::Max);
    request.gaps = true;
    corvid::CsvImport got = corvid::import_csv(csv, request, sets);
    ASSERT_TRUE(got.ok) << got.error;
    EXPECT_EQ(labels(sets[0]), c.labels);
    EXPECT_EQ(sets[0].points[0].y, 31) << "the row without a date is in no period";
  }
  // Drawn as an XY graph, the row without its date is no point either.
  {
    corvid::DataSet sets[corvid::DATA_SET_COUNT] = {};
    corvid::CsvRequest request = labels_request(CalendarPeriod::Month, corvid::CsvBin::Max);
    // The same rows and period, now with numbers on the X axis: the months appear as decimal years
    // instead of labels.
    request.kind = corvid::CsvKind::NumericNumeric;
    request.gaps = true;
    ASSERT_TRUE(corvid::import_csv(csv, request, sets).ok);
    // Three months and no fourth point for the row without a date. The count is asserted because
    // the next line reads the third slot.
    ASSERT_EQ(sets[0].count, 3);
    // March begins on day 60 counted from 0, after 31 and 29 days. The comparison is exact, so the
    // import has to arrive at the same decimal year as day_of.
    EXPECT_EQ(sets[0].points[2].x, day_of(2020, 60));
  }
  // Weeks by the Monday they start on: 2019-12-30 for the first days.
  corvid::DataSet sets[corvid::DATA_SET_COUNT] = {};
  ASSERT_TRUE(corvid::import_csv(csv, labels_request(CalendarPeriod::Week, corvid::CsvBin::Sum), sets).ok);
  // Stops the test before the labels are read if there are fewer than two weeks.
  ASSERT_GE(sets[0].count, 2);
  // 1 January 2020 was a Wednesday, so its week starts in the year before. The label carries a
  // day, as a week has no unit of its own.
  EXPECT_STREQ(sets[0].points[0].label, "30 Dec 2019");
  EXPECT_STREQ(sets[0].points[1].label, "6 Jan 2020");
}

// Two times on 1 January share even their day, so no unit parts them. In "01/02/2020" and
// "02/03/2020" both leading numbers could be a month, so the order stays open. One word among the
// dates leaves the whole column as written, while a missing value such as "NA" keeps its own text
// and lets the other cells be labelled by month.
TEST(CsvDateLabels, LabelsNoUnitPartsOrNoOrderReadsStayAsWritten) {
  const struct {
    const char* what;
    const char* csv;
    std::vector<std::string> labels;
  } cases[] = {
      {"hours of one day", "t,v\n2020-01-01 09:00,1\n2020-01-01 10:00,2\n",
       {"2020-01-01 09:00", "2020-01-01 10:00"}},
      {"month or day first, no cell says", "d,v\n01/02/2020,1\n02/03/2020,2\n", {"01/02/2020", "02/03/2020"}},
      {"years as numbers", "y,v\n2001,1\n2002,2\n", {"2001", "2002"}},
      {"a word among the dates", "d,v\n2020-01-01,1\ntotal,2\n", {"2020-01-01", "total"}},
      {"a missing date keeps its cell, the others their months", "d,v\n2020-01-01,1\nNA,2\n2020-02-01,3\n",
       {"Jan 2020", "NA", "Feb 2020"}},
  };
  for (const auto& c : cases) {
    corvid::DataSet sets[corvid::DATA_SET_COUNT] = {};
    corvid::CsvImport got = corvid::import_csv(c.csv, labels_request(), sets);
    ASSERT_TRUE(got.ok) << c.what << ": " << got.error;
    EXPECT_EQ(labels(sets[0]), c.labels) << c.what;
  }
  // Input fills a set of the screens' chart with the labels as written.
  corvid::DataSet set = {};
  set.kind = corvid::KIND_TEXT_NUMERIC;
  // These are two month starts, which import_csv would label by month when asked for labels. This
  // way of reading takes no request and leaves the cells' text alone.
  corvid::CsvDataFileRead read = corvid::read_csv_data_file("m,v\n2021-01-01,4\n2021-02-01,7\n", set);
  // Asserted before the label is looked at, since with no rows read the slot would hold nothing
  // from the file.
  ASSERT_EQ(read.read.count, 2);
  EXPECT_STREQ(set.points[0].label, "2021-01-01");
}

}  // namespace
