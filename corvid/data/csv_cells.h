// What a CSV cell says beyond a plain number: a value missing (an empty
// cell or one of the markers the spreadsheets and statistics programs
// write for one) and a number written with a decimal comma.
#pragma once
#include <string>

namespace corvid {

// Empty, or NA, N/A, NaN, null, "-" or "." in any case: the row has no
// value there, which breaks a line instead of joining across it.
bool is_missing_cell(const std::string& cell);

// "10,5" or "-1.234,5": a comma before the decimals, and points, if any,
// between groups of three digits before it. Whatever else reads as a
// number without a comma (12, 3e4) reads the same.
bool decimal_comma_number(const std::string& cell, double* value);

// Whether the cell shows a decimal comma ("10,5"), or a decimal point
// ("10.5"): what a semicolon file's numbers are told apart by.
bool shows_decimal_comma(const std::string& cell);
bool shows_decimal_point(const std::string& cell);

}  // namespace corvid
