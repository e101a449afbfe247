// Why a file could not be opened, in the words of a message: what the
// system says of the name (no such file, permission denied), or what the
// DOS files refuse themselves (a folder, a device, a name with nothing
// before its extension).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Asked right after the open failed; errno is taken as that failure left it
// when the name itself shows nothing wrong.
// A file beyond max_bytes is "too large".
std::string dos_read_failure_reason(std::string_view typed_name, uint64_t max_bytes = UINT64_MAX);
std::string dos_write_failure_reason(std::string_view typed_name);

}  // namespace platform
