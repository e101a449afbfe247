/*
 * Moves the display between raster page and text screen, clearing the page before it is shown so
 * no old picture appears.
 */
#include "corvid/shell/video_mode.h"

#include "corvid/output/raster.h"
#include "corvid/shell/console.h"

namespace corvid {

void set_video_mode(int16_t mode) {
  if (mode == VIDEO_GRAPHICS) {
    raster_page().clear();
    console_host().show_graphics(&raster_page());
  } else if (mode == VIDEO_TEXT) {
    console_host().show_graphics(nullptr);
    con_clear();
  }
}

}  // namespace corvid
