#include "platform/pc/zlib_pack.h"

#include <libdeflate.h>

#include <memory>

namespace platform {
namespace {

struct FreeCompressor {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// A compressor holds its tables (some hundreds of KB); one is kept for each
// level a thread has used, instead of one made for every picture.
libdeflate_compressor* compressor(int level) {
  constexpr int LEVELS = 13;
  thread_local std::unique_ptr<libdeflate_compressor, FreeCompressor> made[LEVELS];
  if (level < 0 || level >= LEVELS) return nullptr;
  if (!made[level]) made[level].reset(libdeflate_alloc_compressor(level));
  return made[level].get();
}

template <typename Bytes>
bool pack_into(const void* data, std::size_t size, int level, Bytes* out) {
  libdeflate_compressor* c = compressor(level);
  if (c == nullptr) return false;
  const std::size_t start = out->size();
  out->resize(start + libdeflate_zlib_compress_bound(c, size));
  // Within the bound the stream always fits.
  const std::size_t packed = libdeflate_zlib_compress(c, data, size, out->data() + start, out->size() - start);
  out->resize(start + packed);
  return packed > 0;
}

}  // namespace

bool zlib_pack(const void* data, std::size_t size, int level, std::string* out) {
  return pack_into(data, size, level, out);
}

bool zlib_pack(const void* data, std::size_t size, int level, std::vector<uint8_t>* out) {
  return pack_into(data, size, level, out);
}

uint32_t crc32_of(const void* data, std::size_t size, uint32_t crc) {
  return libdeflate_crc32(crc, data, size);
}

}  // namespace platform
