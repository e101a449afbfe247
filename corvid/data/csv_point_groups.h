// The rows of a CSV file's sets gathered into their points as they are
// read: a point a row, a block of rows or the rows of a calendar period,
// summed up as they come, and the note of what the points summarise.
#pragma once
#include <string>
#include <vector>

#include "corvid/data/csv_import.h"
#include "corvid/data/csv_survey.h"
#include "corvid/state/calendar_periods.h"
#include "corvid/state/chart_state.h"
#include "corvid/state/point_span.h"

namespace corvid {

// The rows that go into one point of a set, summed up as they come.
struct RowGroup {
  long long id = -1;
  int rows = 0;
  int gaps = 0;  // rows whose value is missing, which a summary leaves out
  // Means are kept as they go, which no run of finite numbers overflows.
  double sum = 0, mean = 0, min = 0, max = 0, last = 0, x_mean = 0, last_x = 0;
  std::string label;
  double label_x = 0;  // the date of the row the label is from, if dates label the points
};

// How the rows of a set become its points.
struct PointPlan {
  long long every;      // keep the first of every this many rows
  long long limit;      // the points a set may have
  long long per_point;  // rows kept that make one point
  CsvBin bin;           // how they make it
};

// As many rows a point as keep every set within the chart's points, when a
// summary is asked for without a calendar period; else a point a row or a
// period.
PointPlan plan_points(const CsvSurvey& survey, const CsvRequest& request, bool numeric);

// The rows of each set gathered into its points as the plan says: every
// point into the full store when there is one, and the first that fit
// into the set's slots.
class PointGroups {
 public:
  PointGroups(DataSet (&sets)[DATA_SET_COUNT], const PointPlan& plan, bool numeric, CalendarPeriod period,
              FullSets* full)
      : sets_(sets), plan_(plan), numeric_(numeric), period_(period), full_(numeric ? full : nullptr) {}

  // The index-th kept row of set s, missing its value: a point of its own
  // is a gap; among the rows of a summary it is left out, and only a
  // point of none but such rows is a gap.
  void add_gap(size_t s, long long index, double x, const char* label);

  // The index-th kept row of set s; "" or why the file is refused.
  std::string add(size_t s, long long index, double x, double y, const char* label, int line);

  // The rows gathered for set s become its next point: in the full store,
  // and in the set's slots while they have room.
  void close(size_t s);

  // The dates of a Text-Numeric set's points, when its labels are dates.
  const std::vector<double> (&label_dates() const)[DATA_SET_COUNT] { return label_dates_; }

  // The points of the longest set, and the rows that made them.
  long long longest() const;
  long long rows_of_longest() const;
  // The days between the longest set's rows, on average.
  double row_spacing_days() const;

 private:
  // The group of the row: its calendar period, or its block of rows.
  RowGroup& start(size_t s, long long index, double x);

  DataSet (&sets_)[DATA_SET_COUNT];
  const PointPlan& plan_;
  bool numeric_;
  CalendarPeriod period_;
  FullSets* full_;
  RowGroup groups_[DATA_SET_COUNT];
  long long points_[DATA_SET_COUNT] = {};
  long long rows_[DATA_SET_COUNT] = {};
  double first_x_[DATA_SET_COUNT] = {};
  double last_x_[DATA_SET_COUNT] = {};
  std::vector<double> label_dates_[DATA_SET_COUNT];
};

// What the points are, when they summarise rows: "monthly means of 1,461
// daily rows"; "" when each row is its own point.
std::string summary_note(const PointPlan& plan, const CsvRequest& request, const PointGroups& groups,
                         bool x_dates);

}  // namespace corvid
