// The pens a plot names, on the pens the configured device holds: a plot of
// more pens than the device has goes round its pens again, so that a
// one-pen plotter draws everything with its one pen.
#pragma once
#include <string>

namespace penplot {

// The device's pen for the plot's pen (from 1); a block that holds no pen
// count (npens below 1) is taken as one pen.
int device_pen(int pen, int npens);

// The note for a plot whose highest pen is beyond the device's pens, or
// empty when each pen of the plot is a pen of its own on the device.
std::string shared_pens_note(int highest_pen, int npens);

}  // namespace penplot
