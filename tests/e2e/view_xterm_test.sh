#!/bin/bash
# View in xterm as a VT340 (sixel graphics) under Xvfb; see pixel_terminal.sh.
# xterm's own colours are black on white: the picture is black and white
# only because both colours are painted.
# Usage: view_xterm_test.sh <path-to-corvid>
TERMINAL=xterm
KIND=sixel
# Font size 14 so that the page fits at scale 1; no border, so that the
# window is the text area.
start_terminal() {
  LANG=C.UTF-8 xterm -ti vt340 -fa 'DejaVu Sans Mono' -fs 14 -b 0 +sb -geometry "${COLS}x$ROWS" \
    -e sh -c "\"$BIN\"; echo \$? > \"$WORK/status\""
}
. "$(dirname "$0")/pixel_terminal.sh"
