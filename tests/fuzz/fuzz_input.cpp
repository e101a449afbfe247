/*
 * Sets up a fuzz run's files and turns its bytes into keys. The first call of scratch_dir makes
 * the directory and moves into it; the other file helpers go through that call, so whichever runs
 * first sets it up. Failing to make, enter or write aborts at once, while listing and deleting
 * pass over file system errors.
 */
#include "tests/fuzz/fuzz_input.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/pc/text_screen.h"
#include "platform/testing/scripted_host.h"

namespace fuzz {

namespace {

std::string make_scratch_dir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/corvid-fuzz-XXXXXX";
  // mkdtemp writes the name it chose over the X's in place, so pattern is then the real path.
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("fuzz: mkdtemp");
    std::abort();
  }
  return pattern;
}

void remove_scratch_dir() {
  std::error_code ec;
  std::filesystem::remove_all(scratch_dir(), ec);
}

}  // namespace

const std::string& scratch_dir() {
  // Never destroyed, so that it outlives the exit handler that removes it.
  static const std::string* dir = [] {
    auto* made = new std::string(make_scratch_dir());
    if (::chdir(made->c_str()) != 0) {
      std::perror("fuzz: chdir");
      std::abort();
    }
    std::atexit(remove_scratch_dir);
    return made;
  }();
  return *dir;
}

void clear_scratch_dir() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_dir(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

std::string write_scratch_file(const std::string& name, const uint8_t* data, size_t size) {
  std::string path = scratch_dir() + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // An empty input still makes an empty file. fclose is checked too, as buffered bytes may fail
  // only there.
  if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
  return path;
}

std::vector<std::string> scratch_files() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_dir(), ec))
    if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
  // A directory is read in no set order.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<platform::KeyEvent> keys_of_bytes(const uint8_t* data, size_t size) {
  std::vector<platform::KeyEvent> keys;
  keys.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    // 00 3B 41 gives scan code 3B, then the key of 'A'. A 0 as last byte has no partner and is
    // typed as a character.
    if (data[i] == 0 && i + 1 < size) {
      keys.push_back(platform::KeyEvent{0, data[++i]});
    } else {
      keys.push_back(platform::key_of_char(data[i]));
    }
  }
  return keys;
}

SplitInput split_input(const uint8_t* data, size_t size) {
  // Writing i + 1 < size keeps size 0 from wrapping. 41 FF FF 0D gives a head and a tail of one
  // byte each, both pointing into data.
  for (size_t i = 0; i + 1 < size; ++i)
    if (data[i] == 0xFF && data[i + 1] == 0xFF) return {data, i, data + i + 2, size - i - 2};
  return {data, size, data + size, 0};
}

void check_screen(const platform::TextScreen& screen) {
  if (screen.cursor_row() < 0 || screen.cursor_row() >= platform::SCREEN_ROWS ||
      screen.cursor_col() < 0 || screen.cursor_col() > platform::SCREEN_COLS)
    std::abort();
}

}  // namespace fuzz
