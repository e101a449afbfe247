// Everything corvid charts, and how: the chart settings and the five data
// sets A to E, held in a ChartState that is handed to whatever reads or
// changes it.
#pragma once
#include <cstdint>

namespace corvid {

constexpr double AUTO_LOWER = 9.9e30;
constexpr double AUTO_UPPER = -9.9e30;
constexpr double AUTO_SPACING = -9.9e30;

enum GraphType : int16_t {
  GRAPH_XY = 0,
  GRAPH_BAR = 1,
  GRAPH_STACKED_BAR = 2,
  GRAPH_LINE = 3,
  GRAPH_PIE = 4,
};
// Codes run from 0 without a gap; charts/chart_types.cpp has one row a code.
constexpr int16_t GRAPH_TYPE_COUNT = 5;
static_assert(GRAPH_PIE == GRAPH_TYPE_COUNT - 1, "a new GraphType code goes last, and the count with it");

enum GridMode : int16_t {
  GRID_HORIZONTAL = 0,
  GRID_VERTICAL = 1,
  GRID_BOTH = 2,
  GRID_NEITHER = 3,
};

enum LabelFormat : int16_t {
  FORMAT_FIXED = 0,
  FORMAT_SCIENTIFIC = 1,
  FORMAT_CURRENCY = 2,
  FORMAT_PERCENT = 3,
};

enum Representation : int16_t {
  REP_LINES = 0,
  REP_SYMBOLS = 1,
  REP_BOTH = 2,
};

enum class Axis { X, Y };

constexpr int16_t KIND_TEXT_NUMERIC = 0;
constexpr int16_t KIND_NUMERIC_NUMERIC = 1;

constexpr int DATA_SET_COUNT = 5;
constexpr int MAX_POINTS = 100;
constexpr int LABEL_MAX = 20;
constexpr int LEGEND_TITLE_MAX = 24;
constexpr int GRAPH_TITLE_MAX = 34;
constexpr int X_TITLE_MAX = 34;
constexpr int Y_TITLE_MAX = 24;
// The Titles screen takes two characters fewer for the Y axis than a save
// file may bring back.
constexpr int Y_TITLE_TYPED_MAX = Y_TITLE_MAX - 2;
constexpr int SYMBOL_SET_MAX = 15;
// A run from the command line keeps its titles and legends longer than the
// screens and a save file take, as long as a line of a report; each meets
// the limits above again wherever the screens or a save file take it.
constexpr int LONG_TEXT_MAX = 120;

// The largest file Xtract and Input read. The largest save file corvid can
// write (five sets of 100 points with the longest texts and numbers) is
// some 20 KB, and Input reads at most 100 lines of 80 bytes; a file far
// beyond both is no file of ours, and is refused instead of scanned.
constexpr uint64_t FILE_READ_MAX = 1u << 20;

// Texts are code-page-437 bytes, zero-terminated, in fixed buffers one byte
// longer than the longest text; the titles' and legends' hold the longest a
// command line gives, the screens and the save file fill them to their own
// limits only.
struct AxisSettings {
  char title[LONG_TEXT_MAX + 1];
  double length;
  double lower;
  double upper;
  double spacing;
  int16_t label_format;
  int16_t digits;
};

struct ChartSettings {
  int16_t graph_type;
  char graph_title[LONG_TEXT_MAX + 1];
  AxisSettings x_axis;
  AxisSettings y_axis;
  int16_t grid;
  char symbol_set[SYMBOL_SET_MAX + 1];
};

struct DataPoint {
  char label[LABEL_MAX + 1];
  double x;
  double y;
};

struct DataSet {
  int16_t count;
  int16_t kind;
  int16_t representation;
  bool has_legend;  // legend_title is absent when false
  char legend_title[LONG_TEXT_MAX + 1];
  DataPoint points[MAX_POINTS];
};

// A whole chart state. The interactive program keeps one for its whole run
// and hands it to every command and chart; the command line fills one
// before the program's is set up, and a batch run has its own.
struct ChartState {
  // The state as at program start: defaults, and every slot blank (kind
  // Text-Numeric, x and y 0, empty labels).
  ChartState();
  ChartSettings settings;
  DataSet data_sets[DATA_SET_COUNT];
  // The end angle of the previous pie slice, carried from slice to slice and
  // from one pie to the next; 0 at start and again after a slice that reaches
  // the total.
  double pie_last_angle;
};

// Every setting to its default, and every set emptied.
void reset_settings(ChartState& state);
// Empties one set (0 to 4): count 0, representation Both, no legend. The kind
// and the point slots stay as they are.
void reset_data_set(ChartState& state, int set);
// The state back as at program start.
void init_chart_state(ChartState& state);

// The settings of one axis.
AxisSettings& axis_settings(ChartSettings& settings, Axis axis);
const AxisSettings& axis_settings(const ChartSettings& settings, Axis axis);

// The number of points a set holds, kept inside the slot array whatever the
// count field says (a save file or a test may have put anything there).
int points_held(const DataSet& set);

// The label formats write the digit count as one decimal digit, so a count
// is held to 0 to 9 wherever one is stored or used.
int16_t digits_in_range(int16_t digits);

// Copies text into a fixed buffer of the given size, cut to size - 1 bytes.
void copy_text(char* dest, int size, const char* text);

}  // namespace corvid
