// The thirteen menus of the program, as run_menu shows them.
#pragma once
#include <array>
#include <cstdint>

#include "corvid/state/chart_state.h"

#include "corvid/shell/run_menu.h"

namespace corvid {

// The main menu
constexpr int16_t MAIN_MENU_COUNT = 9;
extern const MenuItem main_menu[MAIN_MENU_COUNT];

// Graph types from the chart table; the index is the GraphType code
constexpr int16_t TYPE_MENU_COUNT = GRAPH_TYPE_COUNT + 1;
extern const std::array<MenuItem, TYPE_MENU_COUNT> type_menu;

// What Delete resets
constexpr int16_t DELETE_MENU_COUNT = 7;
extern const MenuItem delete_menu[DELETE_MENU_COUNT];

// The source of new data
constexpr int16_t INPUT_MENU_COUNT = 3;
extern const MenuItem input_menu[INPUT_MENU_COUNT];

// Data set kinds; the index is the kind stored in the set
constexpr int16_t KIND_MENU_COUNT = 3;
extern const MenuItem kind_menu[KIND_MENU_COUNT];

// The options
constexpr int16_t OPTIONS_MENU_COUNT = 8;
extern const MenuItem options_menu[OPTIONS_MENU_COUNT];

// The X axis settings
constexpr int16_t X_AXIS_MENU_COUNT = 6;
extern const MenuItem x_axis_menu[X_AXIS_MENU_COUNT];

// The Y axis settings
constexpr int16_t Y_AXIS_MENU_COUNT = 6;
extern const MenuItem y_axis_menu[Y_AXIS_MENU_COUNT];

// The three titles
constexpr int16_t TITLES_MENU_COUNT = 4;
extern const MenuItem titles_menu[TITLES_MENU_COUNT];

// Label formats; the index is the LabelFormat code
constexpr int16_t FORMAT_MENU_COUNT = 5;
extern const MenuItem format_menu[FORMAT_MENU_COUNT];

// Data sets; the index is the set number
constexpr int16_t SET_MENU_COUNT = 6;
extern const MenuItem set_menu[SET_MENU_COUNT];

// Representations; the index is the Representation code
constexpr int16_t REPRESENTATION_MENU_COUNT = 4;
extern const MenuItem representation_menu[REPRESENTATION_MENU_COUNT];

// Grid modes; the index is the GridMode code
constexpr int16_t GRID_MENU_COUNT = 5;
extern const MenuItem grid_menu[GRID_MENU_COUNT];

}  // namespace corvid
