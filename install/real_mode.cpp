#include "install/real_mode.h"

#include <memory>
#include <stdexcept>

#include "install/console_services.h"

namespace install {

RoutineResult run_routine(uint8_t* image, unsigned len, uint16_t entry, uint64_t budget) {
  using namespace drivers::runtime;
  if (len > MAX_IMAGE || entry >= len) return {RoutineEnd::BAD_CALL, -1};
  ConsoleServices console;
  ServiceTable services;
  console.add_to(services);
  // A machine for each routine: the console's state (a key shown, half an
  // extended key) belongs to one run.
  std::unique_ptr<Machine> pc;
  try {
    pc = std::make_unique<Machine>(services);
  } catch (const std::runtime_error&) {
    return {RoutineEnd::BAD_CALL, -1};  // the emulator could not be opened
  }
  if (!pc->load(IMAGE_SEGMENT, image, len)) return {RoutineEnd::BAD_CALL, -1};
  CallResult call =
      pc->call({IMAGE_SEGMENT, entry}, {}, {IMAGE_SEGMENT, STACK_SEGMENT, 0x10000}, {budget, ROUTINE_HOST_NS});
  RoutineResult result{call.end, call.ax};
  // An emulator that failed took the image with it: it stays as it was.
  if (call.end != RoutineEnd::CRASHED && !pc->read(linear(IMAGE_SEGMENT, 0), image, len))
    result.end = RoutineEnd::FAULT;
  return result;
}

}  // namespace install
