#include "drivers/format/drvdata.h"

#include <bit>
#include <cstring>

namespace drivers {

uint16_t get_word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void put_word(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

float get_float(const uint8_t* p) {
  uint32_t bits = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                  (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return std::bit_cast<float>(bits);
}

void put_float(uint8_t* p, float v) {
  uint32_t bits = std::bit_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
}

std::string_view drvdata::model_text() const {
  const char* m = model();
  const void* nul = std::memchr(m, 0, MODEL_LEN);
  return {m, nul ? static_cast<size_t>(static_cast<const char*>(nul) - m) : MODEL_LEN};
}

}  // namespace drivers
