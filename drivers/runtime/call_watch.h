// What the engine (engine.h) keeps of one call while it runs, apart from
// the emulator's own hooks: the budgets of instructions and of the host's
// time, the batch the call belongs to, the services its INTs ask for, the
// stores it makes to pages holding code, and how it ended. The hooks tell it
// what the module does; it says when the call must stop.
#pragma once
#include <chrono>
#include <cstdint>
#include <exception>
#include <vector>

#include "drivers/runtime/call_types.h"
#include "drivers/runtime/registers.h"
#include "drivers/runtime/services.h"

namespace drivers::runtime {

constexpr uint32_t SENTINEL = linear(SENTINEL_SEGMENT, SENTINEL_OFFSET);
constexpr uint8_t HLT = 0xF4;
constexpr uint8_t INT_N = 0xCD;
constexpr uint32_t PAGE_BYTES = 4096;

class CallWatch {
 public:
  using Clock = std::chrono::steady_clock;

  explicit CallWatch(const ServiceTable& services) : services_(services) {}

  // A call begins: nothing stopped, nothing counted, the budget afresh.
  void start(Budget budget, const BatchPoint* restart);

  // One more instruction: false once the budget is spent (the call then
  // stops, as BUDGET). `more` counts further steps of the same one (the
  // turns of a repeated string instruction).
  bool count_instruction(uint64_t more = 0) {
    instructions += 1 + more;
    if (instructions <= budget_.instructions) return true;
    stop(CallEnd::BUDGET);
    return false;
  }
  // Whether the call is past its time (it then stops, as TIME_LIMIT).
  bool past_time();

  // An INT the module ran, CS:IP of `regs` after it: the next call of the
  // batch, or a service from the table, served on `regs`. False when the
  // call must stop; the end is set.
  bool interrupt(uint8_t interrupt, Registers& regs);
  // The CPU raised exception `number` (CPU_EXCEPTION).
  void exception(uint8_t number);

  // What a service that waits now and then says it waited.
  void add_waiting(int64_t ns);

  // The first reason given is the call's end.
  void stop(CallEnd why) {
    if (!stopped) {
      stopped = true;
      end = why;
    }
  }

  // A store to `page` holding code that has run, counted as the image's or
  // the rest's.
  void count_code_store(size_t page);
  void own_range(uint32_t begin, uint32_t end) {
    own_begin_ = begin;
    own_end_ = end;
  }
  void image(uint32_t begin, uint32_t end) {
    image_begin = begin;
    image_end = end;
  }

  // Checks the entry and the frame against the image and puts the return
  // address to the sentinel and the arguments on the stack; sets the
  // general registers to 0 and the segments and IP for the entry. False
  // for a call that cannot be made (BAD_CALL).
  bool set_up(Registers& regs, FarAddress entry, const std::vector<uint16_t>& args, const CallFrame& frame,
              Budget budget) const;
  // The result for an end the watch knows (or RETURNED), with what was counted.
  CallResult result(const Registers& regs) const;

  void on_batch_call(void (*told)(uint32_t, void*), void* context) {
    tell_begun_ = told;
    tell_context_ = context;
  }

  uint32_t image_begin = 0, image_end = 0;
  bool stopped = false;
  CallEnd end = CallEnd::RETURNED;
  std::exception_ptr pending;
  uint64_t instructions = 0;
  uint32_t restarts = 0;
  uint64_t image_code_stores = 0, other_code_stores = 0;

 private:
  void begin_budget();
  void unserved(uint8_t interrupt, uint8_t function);
  std::chrono::nanoseconds cpu_now();
  std::chrono::nanoseconds cpu_about(Clock::time_point now);

  const ServiceTable& services_;
  Budget budget_{1, 0};
  uint8_t unserved_interrupt_ = 0, unserved_function_ = 0;
  bool serving_waits_ = false;
  // The batch's restart point (linear, of the INT's first byte) and calls.
  uint32_t restart_at_ = UINT32_MAX;
  uint32_t restart_calls_ = 0;
  void (*tell_begun_)(uint32_t, void*) = nullptr;
  void* tell_context_ = nullptr;
  uint32_t own_begin_ = 0, own_end_ = 0;
  // The host's time for the call alone: the clock since the start less the
  // time spent in the services that wait.
  Clock::time_point started_ = Clock::now();
  Clock::duration waiting_{0};
  // On a busy machine the clock runs on while this process waits for a
  // CPU: the call's own time is then the CPU time of its emulation, plus
  // the time of the services that do not wait.
  std::chrono::nanoseconds started_cpu_{0};
  Clock::duration served_{0};
  Clock::time_point cpu_read_at_{};
  std::chrono::nanoseconds cpu_read_{0};
};

}  // namespace drivers::runtime
