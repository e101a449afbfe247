/*
 * Switches to graphics and back to text, checking that neither mode shows old contents: dots and
 * marks made earlier are gone on entering graphics, and text written meanwhile is gone on the
 * return.
 */
#include "corvid/shell/video_mode.h"

#include <gtest/gtest.h>

#include "corvid/output/raster.h"
#include "corvid/shell/console.h"
#include "tests/support/headless_driver.h"

namespace {

using corvid::raster_page;

TEST(RasterVideoMode, GraphicsShowsAClearedPageAndTextAClearedScreen) {
  corvid_test::Headless h;
  raster_page().set(5, 5);
  corvid::raster_char(10, 10, 'A');
  corvid::set_video_mode(corvid::VIDEO_GRAPHICS);
  EXPECT_TRUE(h.host().in_graphics());
  EXPECT_EQ(raster_page().lit_count(), 0);
  EXPECT_EQ(raster_page().mark_count, 0);

  corvid::con_write(3, 3, corvid::ATTR_BRIGHT, "left over");
  corvid::set_video_mode(corvid::VIDEO_TEXT);
  EXPECT_FALSE(h.host().in_graphics());
  for (int row = 0; row < platform::SCREEN_ROWS; ++row)
    EXPECT_EQ(h.trimmed_row(row), "") << row;
  // Clearing resets the attribute too, not just the character.
  EXPECT_EQ(h.attr_at(3, 3), corvid::ATTR_NORMAL);
}

}  // namespace
