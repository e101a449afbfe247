/*
 * Converts floats by their bit patterns, so that no value is rounded, and ends the model name
 * within its 30 bytes.
 */
#include "drivers/format/drvdata.h"

#include <bit>
#include <cstring>

namespace drivers {

float get_float(const uint8_t* p) { return std::bit_cast<float>(get_dword(p)); }

void put_float(uint8_t* p, float v) { put_dword(p, std::bit_cast<uint32_t>(v)); }

std::string_view drvdata::model_text() const {
  const char* m = model();
  const void* nul = std::memchr(m, 0, MODEL_LEN);
  return {m, nul ? static_cast<size_t>(static_cast<const char*>(nul) - m) : MODEL_LEN};
}

}  // namespace drivers
