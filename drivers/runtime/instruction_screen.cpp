#include "drivers/runtime/instruction_screen.h"

#include <array>

namespace drivers::runtime {

namespace {

constexpr uint8_t LOCK = 0xF0;
constexpr uint8_t REPNE = 0xF2;
constexpr uint8_t REP = 0xF3;
constexpr uint8_t ADDRESS_SIZE = 0x67;
constexpr uint8_t TWO_BYTE = 0x0F;
constexpr uint8_t FIRST_X87 = 0xD8, LAST_X87 = 0xDF;

bool is_prefix(uint8_t b) {
  switch (b) {
    case 0x26: case 0x2E: case 0x36: case 0x3E: case 0x64: case 0x65: case 0x66: case ADDRESS_SIZE:
    case LOCK: case REPNE: case REP:
      return true;
    default:
      return false;
  }
}

const std::array<bool, 256> LOOKED_AT = [] {
  std::array<bool, 256> t{};
  for (int b = 0; b < 256; ++b) t[b] = is_prefix(static_cast<uint8_t>(b)) || (b >= FIRST_X87 && b <= LAST_X87);
  return t;
}();

bool is_string_instruction(uint8_t op) {
  return (op >= 0x6C && op <= 0x6F) || (op >= 0xA4 && op <= 0xA7) || (op >= 0xAA && op <= 0xAF);
}

// Whether LOCK may stand before `op` with the ModRM byte `modrm` (for 0Fh,
// `op` is the second byte and `modrm` the third): only an instruction that
// reads, changes and writes back memory takes it.
bool takes_lock(bool two_byte, uint8_t op, uint8_t modrm) {
  if (modrm >> 6 == 3) return false;  // a register, not memory
  const int reg = (modrm >> 3) & 7;
  if (two_byte) {
    switch (op) {
      case 0xAB: case 0xB3: case 0xBB: case 0xB0: case 0xB1: case 0xC0: case 0xC1: return true;  // BTS BTR BTC CMPXCHG XADD
      case 0xBA: return reg >= 5;                                                                // BTS/BTR/BTC imm
      case 0xC7: return reg == 1;                                                                // CMPXCHG8B
      default: return false;
    }
  }
  if (op < 0x40 && (op & 7) <= 1 && (op & 0x38) != 0x38) return true;  // ADD OR ADC SBB AND SUB XOR r/m, r
  switch (op) {
    case 0x80: case 0x81: case 0x82: case 0x83: return reg != 7;  // the same with an immediate; not CMP
    case 0x86: case 0x87: return true;                            // XCHG
    case 0xF6: case 0xF7: return reg == 2 || reg == 3;            // NOT NEG
    case 0xFE: case 0xFF: return reg <= 1;                        // INC DEC
    default: return false;
  }
}

}  // namespace

bool needs_screening(uint8_t first) { return LOOKED_AT[first]; }

Screened screen_instruction(const uint8_t* code, size_t len, uint32_t ecx) {
  Screened s;
  bool lock = false, repeated = false, address32 = false;
  size_t i = 0;
  for (; i < len && is_prefix(code[i]); ++i) {
    lock = lock || code[i] == LOCK;
    repeated = repeated || code[i] == REP || code[i] == REPNE;
    if (code[i] == ADDRESS_SIZE) address32 = !address32;
  }
  // Cut short by the memory's end: the fetch itself then faults.
  if (i >= len) return s;
  const uint8_t op = code[i];
  if (op >= FIRST_X87 && op <= LAST_X87) {
    s.refused = true;
    return s;
  }
  if (lock) {
    const bool two_byte = op == TWO_BYTE;
    const size_t at = i + (two_byte ? 1 : 0);
    s.refused = at + 1 >= len || !takes_lock(two_byte, code[at], code[at + 1]);
    return s;
  }
  if (repeated && is_string_instruction(op)) {
    const uint64_t turns = address32 ? ecx : (ecx & 0xFFFF);
    if (turns > 1) s.more_steps = turns - 1;
  }
  return s;
}

}  // namespace drivers::runtime
