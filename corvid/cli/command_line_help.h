// What corvid --help and a refusal print of the command line: the usage
// lines, the options' help in lines of a terminal's width, and the chart
// types named from their table.
#pragma once
#include <functional>
#include <string>

#include "corvid/charts/chart_types.h"

namespace corvid {

// The --type names of the rows that pass, "a, b or c" (or "and"), from the
// table, so a new type is named too; without a test, every row's.
std::string type_names(const std::function<bool(const ChartType&)>& passes, const char* last_joint);
std::string type_names();

}  // namespace corvid
