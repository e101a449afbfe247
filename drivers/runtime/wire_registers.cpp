/*
 * Turns registers and call results into a fixed sequence of fields and back. Nothing in the data
 * names a field, so packing and unpacking must keep the same order and widths.
 */
#include "drivers/runtime/wire_registers.h"

namespace drivers::runtime {

void pack_registers(Packer& out, const Registers& regs) {
  for (size_t i = 0; i < WIRE_REGISTERS; ++i) out.u16(regs.get(static_cast<Reg>(i)));
}

void unpack_changed_registers(Unpacker& in, Registers& regs) {
  for (size_t i = 0; i < WIRE_REGISTERS; ++i) {
    auto reg = static_cast<Reg>(i);
    uint16_t v = in.u16();
    // Once the input has failed nothing more is set, but registers set before that keep their new
    // values.
    if (in.ok() && regs.get(reg) != v) regs.set(reg, v);
  }
}

void pack_result(Packer& out, const CallResult& r) {
  out.u8(static_cast<uint8_t>(r.end)).u16(static_cast<uint16_t>(r.ax)).u8(r.interrupt).u8(r.function);
  out.u16(r.cs).u16(r.ip).u64(r.instructions).u32(r.restarts).u64(r.image_code_stores).u64(r.other_code_stores);
}

CallResult unpack_result(Unpacker& in) {
  CallResult r{CallEnd::CRASHED, -1};
  uint8_t end = in.u8();
  r.ax = static_cast<int16_t>(in.u16());
  r.interrupt = in.u8();
  r.function = in.u8();
  r.cs = in.u16();
  r.ip = in.u16();
  r.instructions = in.u64();
  r.restarts = in.u32();
  r.image_code_stores = in.u64();
  r.other_code_stores = in.u64();
  // An end byte above that of CRASHED is taken as CRASHED rather than cast to an unknown value.
  r.end = end <= static_cast<uint8_t>(CallEnd::CRASHED) ? static_cast<CallEnd>(end) : CallEnd::CRASHED;
  if (!in.ok()) r = CallResult{CallEnd::CRASHED, -1};
  return r;
}

}  // namespace drivers::runtime
