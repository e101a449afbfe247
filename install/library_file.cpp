#include "install/library_file.h"

#include <cstdint>

namespace install {

bool LibraryFile::open(const char* spec) {
  spec_ = spec;
  pos_ = 0;
  too_large_ = false;
  if (reader_.open(spec_, false)) return true;
  platform::DosFileReader unbounded;
  too_large_ = unbounded.open(spec_, false, UINT64_MAX);
  return false;
}

std::size_t LibraryFile::read(void* dest, std::size_t count) {
  std::size_t n = reader_.read(dest, count);
  pos_ += static_cast<std::uint32_t>(n);
  return n;
}

// The file reader only goes forward, so going back opens the file again; the
// library is small and read from its start once or twice a run.
bool LibraryFile::seek(std::uint32_t pos) {
  if (!reader_.is_open()) return false;
  if (pos < pos_ && !open(spec_.c_str())) return false;
  unsigned char skip[512];
  while (pos_ < pos) {
    std::uint32_t want = pos - pos_;
    std::size_t chunk = want < sizeof skip ? want : sizeof skip;
    if (read(skip, chunk) != chunk) return false;
  }
  return true;
}

}  // namespace install
