// The services module code may call, as one table: each entry is an
// interrupt and a function (AH on entry), the handler that serves it, and
// whether it may wait for the user or a device, whose time is then not the
// module's. A service is added here and nowhere else; whatever the table
// does not hold stops the call (CallEnd::UNSUPPORTED_INT).
#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "drivers/runtime/registers.h"

namespace drivers::runtime {

enum class Served {
  SERVED,       // the registers and memory are set as the service leaves them
  UNSUPPORTED,  // the function exists but not with these arguments (AL, DL, ...)
  BAD_ACCESS,   // the service had to reach memory outside the emulated PC
};

// Whether a service's time counts against the call's time budget.
enum class Waits { NO, YES };

using ServiceHandler = std::function<Served(Registers&)>;

struct Service {
  Waits waits;
  ServiceHandler handler;
  // For a service that only tells a value in AX (add_value): the value, and
  // the count of its calls. The handler then does the same in-process.
  std::function<uint16_t()> value;
  int* asked = nullptr;
};

// The value services a table may hold.
constexpr size_t MAX_VALUE_SERVICES = 4;

class ServiceTable {
 public:
  // Adds the service for INT `interrupt` with AH = `function`; a second
  // service for the same pair is a programming error and throws
  // std::logic_error, so that two owners never silently shadow each other.
  void add(uint8_t interrupt, uint8_t function, Waits waits, ServiceHandler handler);

  // A service that only sets AX to value() and counts its calls in
  // *asked, as a break test does. The machine answers it where the module
  // runs, without asking the program, from the value as the program last
  // gave it: before each call, after each service it serves, and every few
  // milliseconds while it waits; `value` must be cheap.
  void add_value(uint8_t interrupt, uint8_t function, std::function<uint16_t()> value, int* asked);

  // The service for the pair, or nullptr.
  const Service* find(uint8_t interrupt, uint8_t function) const;

  // Serves INT `interrupt` with the function in AH, as the emulator does:
  // UNSUPPORTED when the table holds no such service. Exceptions of the
  // handler pass.
  Served serve(uint8_t interrupt, Registers& regs) const;

  size_t size() const { return services_.size(); }

  // Every pair the table serves, in order, with whether it waits.
  void each(const std::function<void(uint8_t interrupt, uint8_t function, const Service& service)>& visit) const;

 private:
  std::map<uint16_t, Service> services_;
};

}  // namespace drivers::runtime
