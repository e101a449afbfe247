// Why a file that the reader refused cannot be read, in words for a message.
#pragma once
#include <cstdint>
#include <string>

namespace penplot {

// For a typed DOS name that DosFileReader::open refused with this bound.
std::string file_problem(const std::string& typed_name, uint64_t max_bytes);

}  // namespace penplot
