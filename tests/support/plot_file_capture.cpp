#include "tests/support/plot_file_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "corvid/output/plot_device.h"
#include "platform/dos_files.h"

namespace corvid_test {

namespace {

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

std::string plot_to_file(const std::function<void()>& draw) {
  static int serial = 0;
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("corvid_plot_" + std::to_string(getpid()) + "_" +
                                std::to_string(++serial) + ".plt");
  platform::DosFileWriter writer;
  EXPECT_TRUE(writer.open(path.string())) << path;
  corvid::configure_file_device(&writer);
  draw();
  corvid::plot_device.file = nullptr;
  EXPECT_TRUE(writer.commit()) << path;
  std::string bytes = read_bytes(path.string());
  std::filesystem::remove(path);
  return bytes;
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

std::string read_fixture(const std::string& relative_path) {
  std::string path = std::string(TEST_FIXTURES_DIR) + "/" + relative_path;
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  return read_bytes(path);
}

}  // namespace corvid_test
