// The emulator itself, in the process that runs module code: Unicorn's
// 16-bit x86 in 1 MiB, the hooks that turn its ends into CallEnds, and the
// budgets. Only the contained process (contained_pc.cpp) makes one; the
// programs reach it through Machine (machine.h), so that a fault of the
// emulator ends that process and not theirs.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "drivers/runtime/call_types.h"
#include "drivers/runtime/registers.h"
#include "drivers/runtime/services.h"

namespace drivers::runtime {

class Engine {
 public:
  // Throws std::runtime_error when the emulator cannot be opened.
  explicit Engine(const ServiceTable& services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  bool load(uint16_t segment, const uint8_t* bytes, size_t len);
  bool host_routine(FarAddress at, uint8_t interrupt, uint8_t function);
  bool read(uint32_t at, void* out, size_t len) const;
  bool write(uint32_t at, const void* bytes, size_t len);
  // As Machine::call; `restart` as Machine::call_batch, or nullptr.
  CallResult call(FarAddress entry, const std::vector<uint16_t>& args, const CallFrame& frame, Budget budget,
                  const BatchPoint* restart);
  const Registers& registers() const;
  Registers& registers();
  // Whether calls count their stores to pages holding code, those of
  // [own_begin, own_end) (the image when empty) as the module's own.
  void count_code_page_stores(bool on, uint32_t own_begin, uint32_t own_end);
  // Told the number of calls begun each time a call of a batch begins.
  void on_batch_call(void (*told)(uint32_t begun, void* context), void* context);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace drivers::runtime
