// The graphics page as a PNG picture, so that a chart or a failing raster
// case can be looked at. White pixels on black, as the screen shows them.
#pragma once
#include <string>

#include "platform/pc/graphics_page.h"

namespace corvid_test {

// Writes the page to path. With tall_pixels the picture is 640 x 480, each
// page row 2.4 picture rows high as on a 4:3 display; else 640 x 200.
// Returns false when the file cannot be written.
bool write_page_png(const platform::GraphicsPage& page, const std::string& path,
                    bool tall_pixels = true);

// For a test that failed: writes the page beside the test's temporary files
// as <name>.png and returns the path ("" when writing failed).
std::string save_page_for_failure(const platform::GraphicsPage& page, const std::string& name);

}  // namespace corvid_test
