// The compressed raster rows of PCL 5 unpacked: mode 2 (PackBits) and
// mode 3 (delta rows, each the one before with some of its bytes replaced).
#pragma once
#include <string>
#include <string_view>

namespace penplot {

// Mode 2 (PackBits) unpacked; false when a count runs past the data, the
// bytes it had unpacked in *out.
bool unpack_mode2(std::string_view row, std::string* out);

// Mode 3: *row becomes the seed row with the bytes the data replace; a
// replacement past 64 KiB, more than any row holds, ends it.
void apply_delta_row(std::string_view seed, std::string_view data, std::string* row);

}  // namespace penplot
