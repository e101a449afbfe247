// The whole chart state as a value, for tests that compare it before and
// after a command, and the commands that read or write it by a typed name.
#pragma once
#include <string>

#include "corvid/state/chart_state.h"
#include "tests/support/headless_driver.h"

namespace corvid_test {

struct ChartSnapshot {
  corvid::ChartSettings settings;
  corvid::DataSet sets[corvid::DATA_SET_COUNT];
};

ChartSnapshot snapshot(const corvid::ChartState& state);

void expect_axis_eq(const corvid::AxisSettings& want, const corvid::AxisSettings& got,
                    const std::string& what);
// Every field that the program uses: the settings and each set's points up
// to its count.
void expect_state_eq(const ChartSnapshot& want, const ChartSnapshot& got, const std::string& what);

// A state in which every field differs from its default.
void fill_every_field(corvid::ChartState& state);

// Save and Xtract with the name typed and Enter.
Headless::Ended save(Headless& h, const std::string& typed);
Headless::Ended xtract(Headless& h, const std::string& typed);

}  // namespace corvid_test
