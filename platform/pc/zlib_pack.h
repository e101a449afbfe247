// Bytes packed as a zlib stream by libdeflate: the compressor for what is
// not a picture's runs (a PDF's page, its text of numbers), which the
// pictures' own encoder (run_deflate.h) could not pack; and the CRC-32 a
// PNG's chunks end with. Whole buffers only, which is all any of them has.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// libdeflate's levels: 1 the fastest, 12 the smallest.
constexpr int ZLIB_FASTEST = 1;

// Appends size bytes at data, packed at level, to *out. False, with *out as
// it was, when the compressor cannot be had (no memory).
bool zlib_pack(const void* data, std::size_t size, int level, std::string* out);
bool zlib_pack(const void* data, std::size_t size, int level, std::vector<uint8_t>* out);

// The CRC-32 of size bytes at data, continuing crc (0 to start).
uint32_t crc32_of(const void* data, std::size_t size, uint32_t crc = 0);

}  // namespace platform
