// A two-colour picture as sixel graphics: black and white both painted, so
// the picture looks the same whatever the terminal's background.
#pragma once
#include <string>

#include "platform/page/page_fit.h"

namespace platform {

// Appends the whole device control string (DCS ... ST) for picture to out.
// The picture starts at the cursor; no graphics newline follows its last
// band, so the cursor ends no lower than the picture's last text row.
void encode_sixel(const Bitmap& picture, std::string& out);

}  // namespace platform
