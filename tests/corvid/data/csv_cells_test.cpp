// What a cell says beyond a plain number: a missing value, a decimal comma.
#include "corvid/data/csv_cells.h"

#include <gtest/gtest.h>

namespace {

// The cell as a whole has to be a marker, in upper or lower case.
TEST(CsvCells, MissingValuesAreEmptyCellsAndTheCommonMarkers) {
  for (const char* cell : {"", "NA", "na", "N/A", "n/a", "NaN", "nan", "NULL", "null", "nUlL", "-", "."})
    EXPECT_TRUE(corvid::is_missing_cell(cell)) << cell;
  // Near misses: numbers that start like a marker, such as "-1" and ".5", and words that contain
  // one. The last string is split because A is a hex digit and would otherwise be read as part of
  // the escape before it.
  for (const char* cell : {"0", "N", "NAN1", "NULLS", "none", "--", "..", "-1", ".5", "nil", "N.A.", "\xC3\x91" "A"})
    EXPECT_FALSE(corvid::is_missing_cell(cell)) << cell;
}

// A point may only group thousands: "1.012,5" is 1012.5, but "12.34,5" has a group of two digits
// and is refused. At most one comma is allowed, and no point after it.
TEST(CsvCells, DecimalCommaNumbers) {
  const struct {
    const char* cell;
    bool number;
    double value;
  } cases[] = {
      {"10,5", true, 10.5},      {"-3,25", true, -3.25},      {"1.012,5", true, 1012.5},
      {"1.234.567,0", true, 1234567}, {"12", true, 12},       {"3e4", true, 3e4},
      {"1,5e3", true, 1500},     {"1.234", true, 1234},       {"1.5", false, 0},
      {"1,2,3", false, 0},       {"12.34,5", false, 0},       {"1.2345,6", false, 0},
      {".123,4", false, 0},      {"1,5.0", false, 0},         {",5", true, 0.5},
      // Points alone: groups of three digits after each, or no number.
      {"-1.234", true, -1234},   {"1.234.567", true, 1234567}, {"12.345", true, 12345},
      {"488.5", false, 0},       {"1.2345", false, 0},        {"1.23", false, 0},
      {"1.e23", false, 0},       {"1.23e", false, 0},         {"1.2a4", false, 0},
  };
  for (const auto& c : cases) {
    double v = 0;
    EXPECT_EQ(corvid::decimal_comma_number(c.cell, &v), c.number) << c.cell;
    // The value is compared for cells that are numbers; for the others nothing is asked of it.
    if (c.number) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.cell;
    }
  }
  // Tells whether a cell is evidence for the comma. "10" reads the same with either mark and so
  // shows nothing, though it is a number.
  EXPECT_TRUE(corvid::shows_decimal_comma("-10,5"));
  EXPECT_FALSE(corvid::shows_decimal_comma("10"));
  EXPECT_FALSE(corvid::shows_decimal_comma("1,2,3"));
  EXPECT_TRUE(corvid::shows_decimal_point("10.5"));
  EXPECT_FALSE(corvid::shows_decimal_point("10.5.1"));
}

}  // namespace
