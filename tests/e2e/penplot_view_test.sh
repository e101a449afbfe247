#!/bin/bash
# penplot --view in tmux: the plot drawn in braille as corvid's View draws
# its page, growing stroke by stroke at the pen's velocity (here a tenth of
# it), the pen's position on the last row moving with it; a key ends the
# view and gives the shell its screen back, status 0.
# Usage: penplot_view_test.sh <path-to-corvid> <path-to-penplot> <path-to-install>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
[ -x "${2:-}" ] || { echo "FAIL: no penplot at ${2:-(not given)}"; exit 1; }
PENPLOT=$(realpath "$2")
CHART=$(realpath "$(dirname "$0")/../penplot/fixtures/shapes.plt")

# The braille dots inked on the screen: each cell's dots are the bits of its
# code point past U+2800.
inked_dots() {
  screen | LC_ALL=C grep -o $'\xe2[\xa0-\xa3][\x80-\xbf]' | tr -d '\n' | LC_ALL=C od -An -tu1 -v | tr -s ' \n' '\n' |
    awk 'NF { b[k++ % 3] = $1; if (k % 3 == 0) { v = (b[1] - 160) * 64 + b[2] - 128; while (v) { n += v % 2; v = int(v / 2) } } }
         END { print n + 0 }'
}
pen_line() { row 24; }


rm -f "$WORK/view.status"
new_session view 80 25 "env TERM=$TERMTYPE '$PENPLOT' '$CHART' --view --speed 0.1; echo \$? >'$WORK/view.status'"
pen_shown() { [[ "$(pen_line)" == "pen at "* ]]; }
has_ink() { [ "$(inked_dots)" -gt 0 ]; }
wait_for "the pen's position on the last row" pen_shown || finish
wait_for "the first ink" has_ink || finish
# Each read waits for a whole frame: a capture may catch one half written.
more_ink_than() { [ "$(inked_dots)" -gt "$1" ]; }
pen_line_whole() { [[ "$(pen_line)" == "pen at "*" in   stroke "*" of "*"   any key ends" ]]; }
pen_moved_from() { pen_line_whole && [ "$(pen_line)" != "$1" ]; }
wait_for "the pen's whole line" pen_line_whole || finish
first=$(inked_dots) first_pen=$(pen_line)
wait_for "the drawing to grow past $first dots" more_ink_than "$first" || finish
second=$(inked_dots)
wait_for "the drawing to grow past $second dots" more_ink_than "$second" || finish
wait_for "the pen to move from: $first_pen" pen_moved_from "$first_pen" || finish
pane_has_braille || fail "no braille on the screen"
press x
wait_for "penplot to end" test -s "$WORK/view.status" || finish
[ "$(cat "$WORK/view.status")" = 0 ] || fail "--view ended with status $(cat "$WORK/view.status")"
no_braille() { ! pane_has_braille; }
wait_for "the screen as it was before the view" no_braille
finish
