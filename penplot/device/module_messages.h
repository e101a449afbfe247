// What penplot tells of how a call into the module ended: the end of
// the emulator's call in words, for the message that names the entry.
#pragma once
#include <string>

#include "drivers/runtime/call_types.h"

namespace penplot {

// "returned -1", "did not return within 2000000 instructions (a loop?)",
// ...: what follows "the module's ENTRY ".
std::string what_ended(const drivers::runtime::CallResult& r, drivers::runtime::Budget budget);

}  // namespace penplot
