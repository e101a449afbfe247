// A plot file's numbers: written with three decimals as the old run-time's
// "%.3lf" wrote them, and read in the data files' grammar. A program that
// draws without a file takes each number as it would come back from one.
#pragma once
#include <cmath>
#include <string>

#include "penplot/plot_file/plot_file_format.h"

namespace penplot {

// The number as the plot file holds it, appended to out.
void append_plot_number(std::string& out, double value);

// The value the reader takes from the text the writer writes for value.
// False, with the reader's words in *refusal, when that text is no finite
// number (an infinity, a NaN, or one beyond a double's range).
bool plot_number_as_read(double value, double* read, std::string* refusal);
// The reader's words for a number text that is no finite number.
std::string plot_not_finite_refusal(const std::string& text);

// Whether a coordinate as read lies within the bound the reader keeps (asked
// of every number of a plot, so inline); the reader's words for one that
// does not.
inline bool plot_coordinate_in_bounds(double read) { return std::fabs(read) <= PLOT_MAX_COORDINATE; }
std::string plot_coordinate_refusal(double read);

}  // namespace penplot
