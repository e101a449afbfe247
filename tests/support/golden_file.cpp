/*
 * Hands a test the stored bytes to compare with what it made, and keeps the .actual file beside
 * them in step. A difference is no failure here: the caller must compare the returned bytes
 * itself.
 */
#include "tests/support/golden_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "tests/support/temp_dir.h"

namespace corvid_test {

namespace {

bool write_whole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the stream's state
  // tested next.
  out.close();
  return static_cast<bool>(out);
}

bool updating() {
  const char* flag = std::getenv("UPDATE_GOLDEN");
  return flag != nullptr && std::strcmp(flag, "1") == 0;
}

}  // namespace

std::string golden_file(const std::string& relative, const std::string& made) {
  std::string path = std::string(TEST_FIXTURES_DIR) + "/" + relative;
  std::string actual = path + ".actual";
  if (updating()) {
    EXPECT_TRUE(write_whole(path, made)) << "cannot update " << path;
    std::cout << "updated " << path << "\n";
  }
  // Read after any update, so a refreshed golden equals what was made and its old .actual goes
  // away.
  std::string golden = read_fixture(relative);
  if (golden == made) {
    std::remove(actual.c_str());
  } else if (write_whole(actual, made)) {
    std::cout << "what was made: " << actual << "\n";
  } else {
    ADD_FAILURE() << "cannot write " << actual;
  }
  return golden;
}

}  // namespace corvid_test
