/*
 * Keeps handlers in a map keyed by interrupt and function, and serves a call by looking up AH and
 * running the handler found. Value services go into the same map with a generated handler, so
 * serve() treats them like the others, while their `value` and `asked` stay visible to whoever
 * visits the table.
 */
#include "drivers/runtime/services.h"

#include <stdexcept>
#include <utility>

namespace drivers::runtime {

namespace {
// INT 0x21 with AH 0x09 gives 0x2109, so the map sorts by interrupt, then by function.
uint16_t key(uint8_t interrupt, uint8_t function) { return static_cast<uint16_t>(interrupt << 8 | function); }
}  // namespace

void ServiceTable::add(uint8_t interrupt, uint8_t function, Waits waits, ServiceHandler handler) {
  if (!handler) throw std::logic_error("a service for module code without a handler");
  // emplace leaves an existing entry untouched, so the first service survives the throw.
  if (!services_.emplace(key(interrupt, function), Service{waits, std::move(handler), {}, nullptr}).second)
    throw std::logic_error("a service for module code added twice");
}

const Service* ServiceTable::find(uint8_t interrupt, uint8_t function) const {
  auto it = services_.find(key(interrupt, function));
  return it == services_.end() ? nullptr : &it->second;
}

Served ServiceTable::serve(uint8_t interrupt, Registers& regs) const {
  const Service* service = find(interrupt, regs.ah());
  return service == nullptr ? Served::UNSUPPORTED : service->handler(regs);
}

void ServiceTable::add_value(uint8_t interrupt, uint8_t function, std::function<uint16_t()> value, int* asked) {
  if (!value || asked == nullptr) throw std::logic_error("a value service for module code without its value");
  size_t values = 0;
  for (const auto& entry : services_) values += entry.second.value ? 1 : 0;
  if (values >= MAX_VALUE_SERVICES) throw std::logic_error("too many value services for module code");
  // Holds the bare pointer `asked`, so the counter must live as long as the handler may be called.
  auto handler = [value, asked](Registers& r) {
    ++*asked;
    r.set(Reg::AX, value());
    return Served::SERVED;
  };
  if (!services_.emplace(key(interrupt, function), Service{Waits::NO, handler, value, asked}).second)
    throw std::logic_error("a service for module code added twice");
}

void ServiceTable::each(const std::function<void(uint8_t, uint8_t, const Service&)>& visit) const {
  for (const auto& [key, service] : services_) visit(static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key), service);
}

}  // namespace drivers::runtime
