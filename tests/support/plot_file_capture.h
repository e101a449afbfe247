// Draws through the plot-file back end into a real file in a temporary
// directory and reads the file back, so tests see exactly the bytes Plot
// would write.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace corvid_test {

// Configures the device for a new plot file, runs draw, commits the file and
// returns its bytes. The file is removed afterwards.
std::string plot_to_file(const std::function<void()>& draw);

// The lines of a DOS text file without their CR LF ends. A line ended by a
// bare LF, or bytes after the last line end, fail the calling test.
std::vector<std::string> dos_lines(const std::string& bytes);

}  // namespace corvid_test
