/*
 * Lets a drawing function write through a pen into a plot file, commits it and returns the bytes,
 * which are read before the temporary directory goes out of scope.
 */
#include "tests/support/plot_file_capture.h"

#include <gtest/gtest.h>

#include "corvid/output/file_pen.h"
#include "platform/pc/dos_files.h"
#include "tests/support/temp_dir.h"

namespace corvid_test {

std::string plot_to_file(const std::function<void(corvid::PaperPen&)>& draw) {
  TempDir dir;
  std::string path = dir.file("chart.plt");
  penplot::PlotFileWriter writer;
  EXPECT_TRUE(writer.open(path)) << path;
  {
    // The inner block ends the pen before the writer it points to is committed.
    corvid::FilePen pen(&writer);
    draw(pen);
  }
  EXPECT_TRUE(writer.commit()) << path;
  return dir.read("chart.plt");
}

std::vector<std::string> dos_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) {
      ADD_FAILURE() << "bytes after the last line end: " << bytes.substr(start);
      break;
    }
    // An empty line is caught first, as the byte before its LF belongs to the line before or, at
    // offset 0, does not exist.
    if (lf == start || bytes[lf - 1] != '\r') {
      ADD_FAILURE() << "line without CR LF: " << bytes.substr(start, lf - start);
      lines.push_back(bytes.substr(start, lf - start));
    } else {
      lines.push_back(bytes.substr(start, lf - 1 - start));
    }
    start = lf + 1;
  }
  return lines;
}

}  // namespace corvid_test
