#include "drivers/runtime/call_watch.h"

#include <algorithm>
#include <ctime>

namespace drivers::runtime {

namespace {

// How much longer than its budget a call may take by the clock, when the
// machine is too busy to give it the CPU.
constexpr int CLOCK_TIMES_BUDGET = 2;

bool overlaps(uint32_t a, uint32_t a_end, uint32_t b, uint32_t b_end) { return a < b_end && b < a_end; }

}  // namespace

void CallWatch::start(Budget budget, const BatchPoint* restart) {
  stopped = false;
  end = CallEnd::RETURNED;
  pending = nullptr;
  unserved_interrupt_ = unserved_function_ = 0;
  budget_ = budget;
  restart_at_ = restart != nullptr ? linear(restart->at.segment, restart->at.offset) : UINT32_MAX;
  restart_calls_ = restart != nullptr ? restart->calls : 0;
  restarts = 0;
  image_code_stores = other_code_stores = 0;
  begin_budget();
}

void CallWatch::begin_budget() {
  instructions = 0;
  started_ = Clock::now();
  started_cpu_ = cpu_about(started_);
  waiting_ = Clock::duration{0};
  served_ = Clock::duration{0};
}

std::chrono::nanoseconds CallWatch::cpu_now() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  cpu_read_at_ = Clock::now();
  cpu_read_ = std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  return cpu_read_;
}

// The CPU time now, read afresh at most once a millisecond (a batch begins
// thousands of calls a second): in between it is taken to have run on with
// the clock, which only ever counts a call's start late.
std::chrono::nanoseconds CallWatch::cpu_about(Clock::time_point now) {
  if (now - cpu_read_at_ > std::chrono::milliseconds(1)) return cpu_now();
  return cpu_read_ + std::chrono::duration_cast<std::chrono::nanoseconds>(now - cpu_read_at_);
}

// Past the budget by the clock, which costs nothing to read, and by the CPU
// time, which costs a system call and is read only then. However busy the
// machine, the clock's time is held to a few times the budget, so that a
// call ends in a time a user can see.
bool CallWatch::past_time() {
  const auto budget = std::chrono::nanoseconds(budget_.host_ns);
  const auto by_clock = Clock::now() - started_ - waiting_;
  bool past = false;
  if (by_clock <= budget)
    past = false;
  else if (by_clock > CLOCK_TIMES_BUDGET * budget)
    past = true;
  else
    past = cpu_now() - started_cpu_ + served_ > budget;
  if (past) stop(CallEnd::TIME_LIMIT);
  return past;
}

// A service whose whole time is left out already adds nothing.
void CallWatch::add_waiting(int64_t ns) {
  if (!serving_waits_) {
    waiting_ += std::chrono::nanoseconds(ns);
    served_ -= std::chrono::nanoseconds(ns);
  }
}

bool CallWatch::interrupt(uint8_t interrupt, Registers& regs) {
  if (stopped) return false;
  const uint32_t after = linear(regs.get(Reg::CS), regs.get(Reg::IP));
  uint8_t op = 0;
  if (restart_at_ != UINT32_MAX && after == restart_at_ + 2 && regs.read(restart_at_, &op, 1) && op == INT_N) {
    if (++restarts > restart_calls_) {
      stop(CallEnd::FAULT);
      return false;
    }
    if (tell_begun_ != nullptr) tell_begun_(restarts, tell_context_);
    begin_budget();
    return true;
  }
  const uint8_t function = regs.ah();
  const Service* service = services_.find(interrupt, function);
  if (service == nullptr) {
    unserved(interrupt, function);
    return false;
  }
  auto entered = Clock::now();
  serving_waits_ = service->waits == Waits::YES;
  try {
    switch (service->handler(regs)) {
      case Served::SERVED: break;
      case Served::UNSUPPORTED: unserved(interrupt, function); break;
      case Served::BAD_ACCESS: stop(CallEnd::FAULT); break;
    }
  } catch (...) {
    pending = std::current_exception();
    stop(CallEnd::FAULT);
  }
  if (serving_waits_)
    waiting_ += Clock::now() - entered;
  else
    served_ += Clock::now() - entered;
  serving_waits_ = false;
  return !stopped;
}

void CallWatch::unserved(uint8_t interrupt, uint8_t function) {
  unserved_interrupt_ = interrupt;
  unserved_function_ = function;
  stop(CallEnd::UNSUPPORTED_INT);
}

void CallWatch::exception(uint8_t number) {
  unserved_interrupt_ = number;
  stop(CallEnd::CPU_EXCEPTION);
}

void CallWatch::count_code_store(size_t page) {
  const bool given = own_end_ > own_begin_;
  const uint32_t begin = given ? own_begin_ : image_begin, last = given ? own_end_ : image_end;
  if (last > begin && page >= begin / PAGE_BYTES && page <= (last - 1) / PAGE_BYTES)
    ++image_code_stores;
  else
    ++other_code_stores;
}

bool CallWatch::set_up(Registers& regs, FarAddress entry, const std::vector<uint16_t>& args, const CallFrame& frame,
                       Budget budget) const {
  uint32_t start = linear(entry.segment, entry.offset);
  if (start < image_begin || start >= image_end || budget.instructions == 0) return false;
  // The stack: its least size below the top, all of it in conventional
  // memory and clear of the image, with room for the arguments.
  uint32_t stack_end = linear(frame.stack_segment, 0) + frame.stack_top;
  if (frame.stack_top > 0x10000 || frame.stack_top < MIN_STACK || stack_end > CONVENTIONAL_MEMORY ||
      overlaps(stack_end - MIN_STACK, stack_end, image_begin, image_end) || 4 + 2 * args.size() > MIN_STACK)
    return false;
  std::vector<uint8_t> pushed;
  for (uint16_t word : {SENTINEL_OFFSET, SENTINEL_SEGMENT}) {
    pushed.push_back(static_cast<uint8_t>(word));
    pushed.push_back(static_cast<uint8_t>(word >> 8));
  }
  for (uint16_t word : args) {
    pushed.push_back(static_cast<uint8_t>(word));
    pushed.push_back(static_cast<uint8_t>(word >> 8));
  }
  auto sp = static_cast<uint16_t>(frame.stack_top - pushed.size());
  if (!regs.write(linear(frame.stack_segment, sp), pushed.data(), pushed.size())) return false;
  for (Reg r : {Reg::AX, Reg::BX, Reg::CX, Reg::DX, Reg::SI, Reg::DI, Reg::BP}) regs.set(r, 0);
  // CS first: an engine may take the start address as linear and derive IP
  // from the code segment it finds.
  regs.set(Reg::CS, entry.segment);
  regs.set(Reg::IP, entry.offset);
  regs.set(Reg::DS, frame.data_segment);
  regs.set(Reg::ES, frame.data_segment);
  regs.set(Reg::SS, frame.stack_segment);
  regs.set(Reg::SP, sp);
  return true;
}

CallResult CallWatch::result(const Registers& regs) const {
  CallResult r{CallEnd::RETURNED, -1};
  r.cs = regs.get(Reg::CS);
  r.ip = regs.get(Reg::IP);
  r.instructions = std::min(instructions, budget_.instructions);
  r.restarts = restarts;
  r.image_code_stores = image_code_stores;
  r.other_code_stores = other_code_stores;
  if (stopped) {
    r.end = end;
    r.interrupt = unserved_interrupt_;
    r.function = unserved_function_;
  }
  return r;
}

}  // namespace drivers::runtime
