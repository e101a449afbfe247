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
first=$(inked_dots) first_pen=$(pen_line)
sleep 1.5
second=$(inked_dots) second_pen=$(pen_line)
sleep 1.5
third=$(inked_dots)
[ "$first" -lt "$second" ] && [ "$second" -lt "$third" ] || fail "the drawing did not grow: $first, $second, then $third dots"
[ "$first_pen" != "$second_pen" ] || fail "the pen stood still: $first_pen"
[[ "$second_pen" == "pen at "*" in   stroke "*" of "*"   any key ends" ]] || fail "the pen's line reads: $second_pen"
pane_has_braille || fail "no braille on the screen"
press x
wait_for "penplot to end" test -s "$WORK/view.status" || finish
[ "$(cat "$WORK/view.status")" = 0 ] || fail "--view ended with status $(cat "$WORK/view.status")"
no_braille() { ! pane_has_braille; }
wait_for "the screen as it was before the view" no_braille
finish
