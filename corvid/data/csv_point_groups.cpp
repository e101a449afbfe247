/*
 * Gathers the rows of each set into points while they are read, holding just one open group a set.
 * Each row goes through add or add_gap, where start finds its group and closes the previous one
 * when the id changes. The closed group becomes a point in the full store, if there is one, and in
 * the set's slots while there is room. Nothing here closes a set's last group by itself, so close
 * must be called for each set after its last row.
 */
#include "corvid/data/csv_point_groups.h"

#include <algorithm>
#include <cmath>

#include "corvid/data/csv_label_limit.h"
#include "platform/pc/crt_format.h"

namespace corvid {

namespace {

// The point the rows make, as the bin says.
double summary(const RowGroup& g, CsvBin bin) {
  switch (bin) {
    case CsvBin::Sum: return g.sum;
    case CsvBin::Min: return g.min;
    case CsvBin::Max: return g.max;
    case CsvBin::Last: return g.last;
    case CsvBin::Count: return g.rows;
    // Automatic shares the mean, which for a group of one row is that row's own value.
    case CsvBin::Automatic:
    case CsvBin::Mean: break;
  }
  return g.mean;
}

const char* summary_plural(CsvBin bin) {
  switch (bin) {
    case CsvBin::Sum: return "sums";
    case CsvBin::Min: return "minima";
    case CsvBin::Max: return "maxima";
    case CsvBin::Last: return "last values";
    case CsvBin::Count: return "counts";
    case CsvBin::Automatic:
    case CsvBin::Mean: break;
  }
  return "means";
}

// 1461 as "1,461".
std::string with_thousands(long long n) {
  std::string digits = platform::crt_format("%lld", n < 0 ? -n : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits is left: in 1461 before the 4, with three
    // to come.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

}  // namespace

PointPlan plan_points(const CsvSurvey& survey, const CsvRequest& request, bool numeric) {
  PointPlan plan;
  plan.every = std::max(1, request.every);
  plan.limit = std::max(1, std::min(numeric ? request.point_limit : request.label_point_limit, MAX_POINTS));
  long long longest = 0;
  // Rounded up, since a last partial step still keeps its first row: 10 rows with every 3 keep 4.
  for (long long n : survey.set_rows) longest = std::max(longest, (n + plan.every - 1) / plan.every);
  plan.bin = request.bin;
  plan.per_point = 1;
  if (plan.bin != CsvBin::Automatic && request.period == CalendarPeriod::None)
    plan.per_point = std::max(1LL, (longest + plan.limit - 1) / plan.limit);
  return plan;
}

void PointGroups::add_gap(size_t s, long long index, double x, const char* label) {
  RowGroup& g = start(s, index, x);
  // Only the first gap of an empty group gives it an X and label; the first row with a value then
  // replaces the label.
  if (g.rows == 0 && g.gaps == 0) {
    g.last_x = x;
    if (!numeric_) g.label = label, g.label_x = x;
  }
  ++g.gaps;
}

std::string PointGroups::add(size_t s, long long index, double x, double y, const char* label, int line) {
  RowGroup& g = start(s, index, x);
  if (g.rows == 0) {
    g.sum = g.mean = g.x_mean = 0;
    g.min = g.max = y;
    if (!numeric_) g.label = label, g.label_x = x;
  }
  ++g.rows;
  ++rows_[s];
  if (rows_[s] == 1) first_x_[s] = x;
  last_x_[s] = x;
  g.sum += y;
  // Each term is divided before the subtraction so that large values of opposite sign cannot
  // overflow. After 4, a value of 8 gives 4 + 8/2 - 4/2 = 6.
  g.mean += y / g.rows - g.mean / g.rows;
  g.min = std::min(g.min, y);
  g.max = std::max(g.max, y);
  g.last = y;
  g.x_mean += x / g.rows - g.x_mean / g.rows;
  g.last_x = x;
  if (!numeric_ && plan_.bin == CsvBin::Last) g.label = label, g.label_x = x;
  // The running sum is tested at every row, so a group is refused even if later rows would bring
  // it back in range.
  if (plan_.bin == CsvBin::Sum && !within_labels(g.sum))
    return platform::crt_format("row %d: the sum of the rows of one point is out of range: a chart labels "
                                "numbers below %s either way",
                                line, LABEL_LIMIT_TEXT);
  return "";
}

void PointGroups::close(size_t s) {
  RowGroup& g = groups_[s];
  if (g.rows == 0 && g.gaps == 0) return;
  DataSet& ds = sets_[s];
  // A point of none but missing rows is a gap: no value, at its row.
  const double y = g.rows == 0 ? std::nan("") : summary(g, plan_.bin);
  double x = g.rows == 0 || plan_.bin == CsvBin::Last ? g.last_x : g.x_mean;
  if (period_ != CalendarPeriod::None) x = period_start(g.id, period_);
  // Counted even when the slots are full, so longest() tells the whole length.
  ++points_[s];
  if (full_) {
    full_->held[s] = true;
    full_->points[s].push_back({x, y});
  }
  if (ds.count < plan_.limit && ds.count < MAX_POINTS) {
    DataPoint& point = ds.points[ds.count++];
    point.y = y;
    if (numeric_) {
      point.x = x;
    } else {
      copy_text(point.label, sizeof point.label, g.label.c_str());
      label_dates_[s].push_back(period_ != CalendarPeriod::None ? x : g.label_x);
    }
  }
  // The id stays, and the zero counts make a second close do nothing.
  g.rows = 0;
  g.gaps = 0;
}

long long PointGroups::longest() const { return *std::max_element(points_, points_ + DATA_SET_COUNT); }

long long PointGroups::rows_of_longest() const {
  return rows_[std::max_element(points_, points_ + DATA_SET_COUNT) - points_];
}

double PointGroups::row_spacing_days() const {
  size_t s = static_cast<size_t>(std::max_element(points_, points_ + DATA_SET_COUNT) - points_);
  if (rows_[s] < 2) return 0;
  return (last_x_[s] - first_x_[s]) * 365.2425 / static_cast<double>(rows_[s] - 1);
}

RowGroup& PointGroups::start(size_t s, long long index, double x) {
  RowGroup& g = groups_[s];
  // With every 2 and per_point 3, indexes 0 to 5 share id 0 and 6 begins id 1.
  long long id = period_ != CalendarPeriod::None ? period_of(x, period_) : index / plan_.every / plan_.per_point;
  if (id != g.id) {
    // Close comes before the new id is stored, because it dates the point by the old one.
    close(s);
    g.id = id;
  }
  return g;
}

std::string summary_note(const PointPlan& plan, const CsvRequest& request, const PointGroups& groups,
                         bool x_dates) {
  if (plan.bin == CsvBin::Automatic) return "";
  const long long rows = groups.rows_of_longest();
  std::string each = x_dates ? period_adjective(period_of_spacing(groups.row_spacing_days())) : "";
  std::string of_rows = with_thousands(rows) + (each.empty() ? "" : " " + each) + (rows == 1 ? " row" : " rows");
  if (request.period != CalendarPeriod::None)
    return std::string(period_adjective(request.period)) + " " + summary_plural(plan.bin) + " of " + of_rows;
  return std::string(summary_plural(plan.bin)) + " of " + with_thousands(plan.per_point) + " rows each, of " +
         of_rows;
}

}  // namespace corvid
