// The registers and memory a service for module code sees: a small facade,
// so that a service is written once against it and can be tested with
// registers and memory set by hand (MemoryRegisters) instead of through an
// assembled module running in the emulator.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drivers::runtime {

// The emulated PC's memory: 1 MiB, real-mode addresses only.
constexpr uint32_t EMULATED_MEMORY = 0x100000;

enum class Reg { AX, BX, CX, DX, SI, DI, BP, SP, CS, DS, ES, SS, IP, FLAGS, COUNT };

constexpr uint16_t CARRY_FLAG = 0x0001;
constexpr uint16_t ZERO_FLAG = 0x0040;

constexpr uint32_t linear(uint16_t segment, uint16_t offset) {
  return uint32_t{segment} * 16 + offset;
}

class Registers {
 public:
  virtual ~Registers() = default;

  virtual uint16_t get(Reg reg) const = 0;
  virtual void set(Reg reg, uint16_t value) = 0;
  // False when any byte of the range lies outside the emulated PC; then
  // nothing is written.
  virtual bool read(uint32_t at, void* out, size_t len) const = 0;
  virtual bool write(uint32_t at, const void* bytes, size_t len) = 0;
  // For a service that waits only now and then (a bell, a slow device): the
  // time it waited, which is then not the call's own. A service marked
  // Waits::YES has all its time left out already.
  virtual void add_waiting(int64_t ns) = 0;

  uint8_t ah() const { return static_cast<uint8_t>(get(Reg::AX) >> 8); }
  uint8_t al() const { return static_cast<uint8_t>(get(Reg::AX)); }
  uint8_t dl() const { return static_cast<uint8_t>(get(Reg::DX)); }
  void set_al(uint8_t v) { set(Reg::AX, static_cast<uint16_t>((get(Reg::AX) & 0xFF00) | v)); }
  void set_ah(uint8_t v) { set(Reg::AX, static_cast<uint16_t>((get(Reg::AX) & 0x00FF) | (v << 8))); }
  bool flag(uint16_t mask) const { return (get(Reg::FLAGS) & mask) != 0; }
  void set_flag(uint16_t mask, bool on) {
    uint16_t f = get(Reg::FLAGS);
    set(Reg::FLAGS, static_cast<uint16_t>(on ? (f | mask) : (f & ~mask)));
  }
  // DS:DX, where DOS takes its texts and buffers from.
  uint32_t ds_dx() const { return linear(get(Reg::DS), get(Reg::DX)); }

  // The bytes from `at` up to the first `end` byte (not included), at most
  // `max` of them: nullopt when no `end` comes within `max` bytes or the
  // text runs out of the emulated PC.
  std::optional<std::string> read_text(uint32_t at, uint8_t end, size_t max) const;
};

// Registers and memory in plain arrays, for the tests of a service and for
// any host that serves a call itself.
class MemoryRegisters : public Registers {
 public:
  MemoryRegisters() : memory_(EMULATED_MEMORY, 0) {}

  uint16_t get(Reg reg) const override { return regs_[static_cast<size_t>(reg)]; }
  void set(Reg reg, uint16_t value) override { regs_[static_cast<size_t>(reg)] = value; }
  bool read(uint32_t at, void* out, size_t len) const override;
  bool write(uint32_t at, const void* bytes, size_t len) override;
  void add_waiting(int64_t ns) override { waited_ns_ += ns; }
  int64_t waited_ns() const { return waited_ns_; }

 private:
  int64_t waited_ns_ = 0;
  std::array<uint16_t, static_cast<size_t>(Reg::COUNT)> regs_{};
  std::vector<uint8_t> memory_;
};

}  // namespace drivers::runtime
