#include "penplot/picture/png_writer.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace penplot {
namespace {

// Bits out least significant first, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(std::string* out) : out_(out) {}

  void put(uint32_t bits, int count) {
    buffer_ |= static_cast<uint64_t>(bits) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_->push_back(static_cast<char>(buffer_ & 0xFF));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }

  void flush() {
    if (filled_ > 0) out_->push_back(static_cast<char>(buffer_ & 0xFF));
    buffer_ = 0;
    filled_ = 0;
  }

 private:
  std::string* out_;
  uint64_t buffer_ = 0;
  int filled_ = 0;
};

uint32_t reversed(uint32_t code, int length) {
  uint32_t r = 0;
  for (int i = 0; i < length; ++i, code >>= 1) r = (r << 1) | (code & 1);
  return r;
}

// Deflate's fixed code of a literal or length symbol, bits reversed for
// BitWriter.
struct Code {
  uint32_t bits;
  int length;
};

Code fixed_code(int symbol) {
  if (symbol < 144) return {reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {reversed(symbol - 256, 7), 7};
  return {reversed(0xC0 + symbol - 280, 8), 8};
}

class RunDeflater {
 public:
  explicit RunDeflater(std::string* out) : bits_(out) {
    for (int s = 0; s < 286; ++s) codes_[s] = fixed_code(s);
    bits_.put(1, 1);  // the last block
    bits_.put(1, 2);  // of fixed codes
  }

  void literal(uint8_t byte) { bits_.put(codes_[byte].bits, codes_[byte].length); }

  // The byte before, repeated length (3 to 258) times: distance 1.
  void repeat(int length) {
    static const int BASE[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    int i = 28;
    while (BASE[i] > length) --i;
    const int extra = i < 8 || i == 28 ? 0 : (i - 4) / 4;
    bits_.put(codes_[257 + i].bits, codes_[257 + i].length);
    if (extra > 0) bits_.put(static_cast<uint32_t>(length - BASE[i]), extra);
    bits_.put(0, 5);  // distance code 0: one byte back
  }

  void finish() {
    bits_.put(codes_[256].bits, codes_[256].length);
    bits_.flush();
  }

 private:
  BitWriter bits_;
  Code codes_[286];
};

// The rows, each after its filter byte (0, none), as one zlib stream.
void pack(const std::vector<uint8_t>& raw, std::string* out) {
  out->push_back(0x78);  // deflate, 32K window
  out->push_back(0x01);  // no preset dictionary, fastest
  RunDeflater deflater(out);
  const std::size_t n = raw.size();
  std::size_t i = 0;
  while (i < n) {
    const uint8_t byte = raw[i];
    deflater.literal(byte);
    // The run after it, eight bytes a step through the paper.
    const uint64_t eight = 0x0101010101010101ULL * byte;
    std::size_t j = i + 1;
    for (uint64_t word; j + 8 <= n; j += 8) {
      std::memcpy(&word, raw.data() + j, 8);
      if (word != eight) break;
    }
    while (j < n && raw[j] == byte) ++j;
    std::size_t run = j - i - 1;
    i = j;
    while (run >= 3) {
      // A repeat never leaves one or two bytes, which no repeat can take.
      std::size_t take = run > 258 ? (run - 258 < 3 ? run - 3 : 258) : run;
      deflater.repeat(static_cast<int>(take));
      run -= take;
    }
    for (; run > 0; --run) deflater.literal(raw[i - run]);
  }
  deflater.finish();
  const uLong check = adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(n));
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>((check >> shift) & 0xFF));
}

void put_u32(std::string* out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>((v >> shift) & 0xFF));
}

void chunk(std::string* out, const char* type, const std::string& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  const std::size_t start = out->size();
  out->append(type, 4);
  out->append(data);
  const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(out->data() + start),
                          static_cast<uInt>(out->size() - start));
  put_u32(out, static_cast<uint32_t>(crc));
}

}  // namespace

void write_ink_png(const uint8_t* ink, int width, int height, int stride, std::string* png) {
  std::vector<uint8_t> raw(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) + 1));
  uint8_t* row = raw.data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = ink + static_cast<std::ptrdiff_t>(y) * stride;
    *row++ = 0;
    for (int x = 0; x < width; ++x) *row++ = static_cast<uint8_t>(255 - src[x]);
  }
  std::string header;
  put_u32(&header, static_cast<uint32_t>(width));
  put_u32(&header, static_cast<uint32_t>(height));
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, no filter, no interlace
  std::string data;
  data.reserve(raw.size() / 16);
  pack(raw, &data);
  png->append("\x89PNG\r\n\x1a\n", 8);
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", data);
  chunk(png, "IEND", std::string());
}

}  // namespace penplot
