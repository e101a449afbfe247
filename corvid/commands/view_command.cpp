#include "corvid/commands/view_command.h"

#include "corvid/commands/draw_chart.h"
#include "corvid/output/raster.h"
#include "corvid/output/screen_pen.h"
#include "corvid/shell/console.h"
#include "corvid/shell/video_mode.h"

namespace corvid {

namespace {

// The screen always shows a 5 x 4 inch chart or a 3 inch pie.
constexpr double VIEW_X_LENGTH = 5.0;
constexpr double VIEW_Y_LENGTH = 4.0;
constexpr double VIEW_PIE_DIAMETER = 3.0;

}  // namespace

void view_command(ChartState& state) {
  set_video_mode(VIDEO_GRAPHICS);
  ScreenPen pen;
  draw_chart(pen, state, VIEW_X_LENGTH, VIEW_Y_LENGTH, VIEW_PIE_DIAMETER);
  read_key();
  set_video_mode(VIDEO_TEXT);
}

void view_command_in_pens(ChartState& state, const ViewPens& pens) {
  set_video_mode(VIDEO_GRAPHICS);
  if (pens.in_colour) raster_page().set_colours(pens.colours, VIEW_PEN_COUNT);
  ScreenPen pen;
  // The frame in pen 1 from the start, as a plot file with pens has it.
  if (pens.style.pens) pen.select_pen(FRAME_PEN);
  if (draw_current_chart(pen, state, VIEW_X_LENGTH, VIEW_Y_LENGTH, VIEW_PIE_DIAMETER, &pens.style) ==
      AfterDrawing::WaitForKey)
    read_key();
  read_key();
  set_video_mode(VIDEO_TEXT);
}

}  // namespace corvid
