// Draws into a real plot file and reads it back: the file device is pointed
// at a new file in the test's temporary directory; finish() commits it and
// returns what was written.
#pragma once
#include <string>
#include <vector>

#include "platform/dos_files.h"

namespace corvid_test {

class PlotCapture {
 public:
  // Opens the file and configures the plot device for it (as Plot does).
  PlotCapture();
  // Removes the file and leaves the device on the screen configuration.
  ~PlotCapture();
  PlotCapture(const PlotCapture&) = delete;
  PlotCapture& operator=(const PlotCapture&) = delete;

  // Commits the file and returns its bytes as stored.
  std::string finish();
  // finish(), split into lines; a test failure is recorded for any line not
  // ended by CR LF.
  std::vector<std::string> lines();

 private:
  platform::DosFileWriter writer_;
  std::string path_;
};

// The lines as one text, each ended by "\n", for readable comparisons.
std::string join_lines(const std::vector<std::string>& lines);

}  // namespace corvid_test
