// Module images for the tests: the assembled test modules and sample
// drivers, loaded into the module buffer as LoadDriver would leave them.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "install/driver_memory.h"

namespace install::testing {

inline std::vector<uint8_t> read_module_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string fixture_module(const char* name) {
  return std::string(INSTALL_MODULE_FIXTURES) + "/" + name + ".drv";
}

inline std::string sample_module(const char* name) {
  return std::string(SAMPLE_DRIVER_MODULES) + "/" + name + ".drv";
}

// Puts the bytes into the module buffer; driversize is the whole image.
inline void load_image(const std::vector<uint8_t>& bytes) {
  GetDrvMem(static_cast<unsigned>(bytes.size()));
  if (!bytes.empty()) std::memcpy(driver, bytes.data(), bytes.size());
  driversize = static_cast<unsigned>(bytes.size());
}

// The module offset of sub-driver k's installation routine.
inline uint16_t routine_of(int k) { return get_word(driver + dd().install() + 2 + 4 * k); }

}  // namespace install::testing
