// Draws through the plot file's pen into a real file in a temporary
// directory and reads the file back, so tests see exactly the bytes Plot
// would write.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "corvid/output/pen.h"

namespace corvid_test {

// Runs draw with the pen of a new plot file, commits the file and returns
// its bytes. The file is removed afterwards.
std::string plot_to_file(const std::function<void(corvid::PaperPen&)>& draw);

// The lines of a DOS text file without their CR LF ends. A line ended by a
// bare LF, or bytes after the last line end, fail the calling test.
std::vector<std::string> dos_lines(const std::string& bytes);

}  // namespace corvid_test
