#!/bin/bash
# View of corvid started with --pens in xterm as a VT340 (sixel graphics,
# its colour registers) under Xvfb; see pixel_pens.sh.
# Usage: view_xterm_pens_test.sh <path-to-corvid>
TERMINAL=xterm
start_terminal() {
  (cd "$WORK" && LANG=C.UTF-8 xterm -ti vt340 -fa 'DejaVu Sans Mono' -fs 14 -b 0 +sb -geometry 80x25 \
    -e sh -c "\"$BIN\" --csv three.csv --pens; echo \$? > \"$WORK/status\"")
}
. "$(dirname "$0")/pixel_pens.sh"
