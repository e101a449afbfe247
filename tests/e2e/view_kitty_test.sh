#!/bin/bash
# View in kitty (kitty graphics) under Xvfb; see pixel_terminal.sh. kitty is
# set to black on white, so the picture is black and white only because
# both colours are sent.
# Usage: view_kitty_test.sh <path-to-corvid>
TERMINAL=kitty
KIND=kitty
start_terminal() {
  HOME=$WORK LANG=C.UTF-8 LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o font_family='DejaVu Sans Mono' \
    -o font_size=14 -o initial_window_width="${COLS}c" -o initial_window_height="${ROWS}c" \
    -o remember_window_size=no -o window_padding_width=0 -o placement_strategy=top-left \
    -o background='#ffffff' -o foreground='#000000' \
    sh -c "\"$BIN\"; echo \$? > \"$WORK/status\""
}
. "$(dirname "$0")/pixel_terminal.sh"
