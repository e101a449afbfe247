// Registers and call results as the channel carries them (channel.h).
#pragma once
#include "drivers/runtime/call_types.h"
#include "drivers/runtime/channel.h"
#include "drivers/runtime/registers.h"

namespace drivers::runtime {

constexpr size_t WIRE_REGISTERS = static_cast<size_t>(Reg::COUNT);
// The memory from DS:DX a service request carries.
constexpr uint32_t SERVICE_WINDOW = 2048;

void pack_registers(Packer& out, const Registers& regs);
// Sets each register whose value differs from the one sent: writing a
// segment register, even with its own value, is not free in the emulator.
void unpack_changed_registers(Unpacker& in, Registers& regs);

void pack_result(Packer& out, const CallResult& r);
CallResult unpack_result(Unpacker& in);

}  // namespace drivers::runtime
