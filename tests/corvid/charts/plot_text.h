// The plot file a drawing writes, as readable text: its lines without CR LF,
// each ended by "\n". Built on the shared plot file capture, which also
// fails the test for any line that is not ended by CR LF.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tests/support/plot_file_capture.h"

namespace corvid_test {

inline std::vector<std::string> plot_lines(const std::function<void()>& draw) {
  return dos_lines(plot_to_file(draw));
}

inline std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

inline std::string plot_text_of(const std::function<void()>& draw) {
  return join_lines(plot_lines(draw));
}

}  // namespace corvid_test
