// The library file opened for reading as it is (no newline translation),
// with the absolute positioning ReadLib and LoadDriver need.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pc/dos_files.h"

namespace install {

class LibraryFile {
 public:
  // False when the file cannot be read; too_large() then tells a file that
  // is there but past any library's size (DOS_READ_MAX_DEFAULT) from one
  // that cannot be opened at all.
  bool open(const char* spec);
  bool too_large() const { return too_large_; }
  bool is_open() const { return reader_.is_open(); }
  void close() { reader_.close(); }

  // Reads up to count bytes; returns how many were read.
  std::size_t read(void* dest, std::size_t count);

  // Moves to the absolute offset pos. False when the file ends before it.
  bool seek(std::uint32_t pos);

  std::uint32_t tell() const { return pos_; }

 private:
  platform::DosFileReader reader_;
  std::string spec_;
  std::uint32_t pos_ = 0;
  bool too_large_ = false;
};

}  // namespace install
