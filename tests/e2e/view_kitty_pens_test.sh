#!/bin/bash
# View of corvid started with --pens in kitty (kitty graphics) under Xvfb;
# see pixel_pens.sh.
# Usage: view_kitty_pens_test.sh <path-to-corvid>
TERMINAL=kitty
start_terminal() {
  (cd "$WORK" && HOME=$WORK LANG=C.UTF-8 LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE \
    -o font_family='DejaVu Sans Mono' -o font_size=14 -o initial_window_width=80c -o initial_window_height=25c \
    -o remember_window_size=no -o window_padding_width=0 -o placement_strategy=top-left \
    sh -c "\"$BIN\" --csv three.csv --pens; echo \$? > \"$WORK/status\"")
}
. "$(dirname "$0")/pixel_pens.sh"
