#include "corvid/commands/view_command.h"

#include "corvid/commands/draw_chart.h"
#include "corvid/output/screen_pen.h"
#include "corvid/shell/console.h"
#include "corvid/shell/video_mode.h"

namespace corvid {

void view_command(ChartState& state) {
  set_video_mode(VIDEO_GRAPHICS);
  ScreenPen pen;
  // The screen always shows a 5 x 4 inch chart or a 3 inch pie.
  draw_chart(pen, state, 5.0, 4.0, 3.0);
  read_key();
  set_video_mode(VIDEO_TEXT);
}

}  // namespace corvid
