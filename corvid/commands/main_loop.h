// The program's outermost loop: the main menu and the command it names.
#pragma once
#include <functional>

#include "corvid/state/chart_state.h"

namespace corvid {

// What runs once the main screen is up, before the first menu: the state
// given on the command line is taken there.
using StartAction = std::function<void(ChartState& state)>;

// Defaults, the main screen, then the main menu until Quit is confirmed,
// every command working on the state given: the program's one state, which
// its caller holds for the whole run.
void main_loop(ChartState& state, const StartAction& start = nullptr);

}  // namespace corvid
