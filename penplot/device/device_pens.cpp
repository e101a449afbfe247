/*
 * Maps the plot's pen numbers onto the pens a device has and words the note for plots that name
 * more.
 */
#include "penplot/device/device_pens.h"

#include "platform/pc/crt_format.h"

namespace penplot {

int device_pen(int pen, int npens) {
  if (npens < 1) npens = 1;
  if (pen < 1) return 1;
  // Counting from zero makes the wrap even: with 8 pens, 8 stays 8 and 9 becomes 1.
  return (pen - 1) % npens + 1;
}

std::string shared_pens_note(int highest_pen, int npens) {
  if (npens < 1) npens = 1;
  if (highest_pen <= npens) return {};
  if (npens == 1)
    return platform::crt_format("the plot names %d pens and the device holds one: its sets share the pen",
                                highest_pen);
  return platform::crt_format(
      "the plot names %d pens and the device holds %d: pen %d and those after it share the device's pens "
      "from pen 1 again",
      highest_pen, npens, npens + 1);
}

}  // namespace penplot
