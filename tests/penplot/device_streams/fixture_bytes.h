// The hand-written device streams of tests/penplot/fixtures/device_streams,
// each made from the command references, not by the program.
#pragma once
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace corvid_test {

inline std::string stream_fixture(const std::string& name) {
  const std::string path = std::string(TEST_FIXTURES_DIR) + "/penplot/fixtures/device_streams/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no fixture " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace corvid_test
