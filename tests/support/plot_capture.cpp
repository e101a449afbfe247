/*
 * Points the global plot device at a writer owned by the object, so that drawing lands in a real
 * file that is then committed and read back. finish() detaches the device before the commit, so
 * all drawing must come before it, and lines() calls finish() itself: a test uses one or the
 * other, once.
 */
#include "tests/support/plot_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "corvid/output/plot_device.h"

namespace corvid_test {

namespace {
// Together with the process id this gives each capture its own file, within one test program and
// between several running at once.
int capture_number = 0;
}

PlotCapture::PlotCapture() {
  path_ = ::testing::TempDir() + "plot_capture_" + std::to_string(::getpid()) + "_" +
          std::to_string(++capture_number) + ".plt";
  EXPECT_TRUE(writer_.open(path_)) << path_;
  corvid::configure_file_device(&writer_);
}

PlotCapture::~PlotCapture() {
  // The device is global and would otherwise keep a pointer to a writer about to be destroyed.
  corvid::plot_device.file = nullptr;
  corvid::configure_screen_device();
  // Still open only when the test never committed the file.
  if (writer_.is_open()) writer_.abandon();
  std::remove(path_.c_str());
}

std::string PlotCapture::finish() {
  corvid::plot_device.file = nullptr;
  EXPECT_TRUE(writer_.commit());
  platform::DosFileReader reader;
  EXPECT_TRUE(reader.open(path_, false));
  std::string bytes;
  char buffer[4096];
  size_t got;
  while ((got = reader.read(buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
  return bytes;
}

std::vector<std::string> PlotCapture::lines() {
  std::string bytes = finish();
  std::vector<std::string> result;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line without CR LF: " << bytes.substr(start);
      result.push_back(bytes.substr(start));
      break;
    }
    std::string line = bytes.substr(start, end - start);
    // The search above splits only at CR LF, so "A\nB\r\n" arrives here as one line; it fails the
    // test but is still returned.
    if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos)
      ADD_FAILURE() << "stray line end inside: " << line;
    result.push_back(line);
    start = end + 2;
  }
  return result;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace corvid_test
