#!/bin/bash
# A chart from corvid to a picture, as a new user makes one: a bar chart of
# three months typed at the keyboard, a title, Plot in a real terminal
# (tmux); then penplot draws the plot file on a letter-size page of a
# configured plotter, to PNG and to PDF. The PNG is looked at where the
# chart must be: the axes, the title and each bar have ink, the paper around
# them none.
# Usage: penplot_chart_test.sh <path-to-corvid> <path-to-penplot>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
. "$(dirname "$0")/lib/corvid_input.sh"
[ -x "${2:-}" ] || { echo "FAIL: no penplot at ${2:-(not given)}"; exit 1; }
PENPLOT=$(realpath "$2")
command -v convert >/dev/null || { echo "FAIL: convert is not installed (scripts/deps.sh --test)"; exit 1; }

start_corvid || finish

# Input, set A, Keyboard, Text-Numeric: Jan 4, Feb 7, Mar 5.
input_set a 3 Jan 4 Feb 7 Mar 5

# Type: Bar chart. Options, Titles, Graph title: Sales.
type_text "tb"
wait_for "the bar chart chosen" pane_has "Graph type: Bar chart " || finish
type_text "otg"
wait_text "Enter the overall graph title:" || finish
type_line "Sales"
wait_for "the title set" pane_has "Graph title: Sales" || finish
press Escape q q
wait_for "the main menu" pane_has "Change default options on graph" || finish

type_text "p"
wait_text "Enter the name of the plot file to be created [.PLT]:" || finish
type_line "sales"
wait_for "sales.PLT written" test -f "$WORK/sales.PLT" || finish
type_text "qy"
wait_ended 0

# A plotter of 11 x 8.5 inches that does not turn its plots: the length word
# 176, then the parameter block with xwid 11, ywid 8.5 and its mark. The
# drawing then stands at the page's lower left, in the plot file's inches.
{ printf '\xb0\x00'; head -c 148 /dev/zero; printf '\x00\x00\x30\x41\x00\x00\x08\x41'; head -c 18 /dev/zero
  printf 'DR'; } >"$WORK/INSTALL.CNF"
DPI=100
"$PENPLOT" "$WORK/sales.PLT" -c "$WORK/INSTALL.CNF" --dpi $DPI -o "$WORK/sales.png" 2>"$WORK/err" ||
  { fail "penplot to PNG: $(cat "$WORK/err")"; finish; }
"$PENPLOT" "$WORK/sales.PLT" -c "$WORK/INSTALL.CNF" -o "$WORK/sales.pdf" 2>>"$WORK/err" ||
  fail "penplot to PDF: $(cat "$WORK/err")"
[ "$(head -c 5 "$WORK/sales.pdf")" = "%PDF-" ] || fail "sales.pdf is no PDF"
[ ! -s "$WORK/err" ] || fail "penplot said: $(cat "$WORK/err")"
[ "$(identify -format '%w x %h' "$WORK/sales.png")" = "1100 x 850" ] || fail "the page is not 11 x 8.5 inches at $DPI dpi"

# ink LEFT BOTTOM RIGHT TOP: the dark pixels of the PNG in a box given in
# the plot file's inches.
ink() {
  local x=$(awk -v v="$1" -v d=$DPI 'BEGIN { printf "%d", v * d }')
  local y=$(awk -v v="$4" -v d=$DPI 'BEGIN { printf "%d", (8.5 - v) * d }')
  local w=$(awk -v a="$1" -v b="$3" -v d=$DPI 'BEGIN { printf "%d", (b - a) * d }')
  local h=$(awk -v a="$2" -v b="$4" -v d=$DPI 'BEGIN { printf "%d", (b - a) * d }')
  convert "$WORK/sales.png" -crop "${w}x${h}+${x}+${y}" +repage -colorspace Gray -threshold 50% -negate \
    -format '%[fx:round(mean*w*h)]' info:
}
# expect_ink WHAT MIN MAX LEFT BOTTOM RIGHT TOP
expect_ink() {
  local what=$1 min=$2 max=$3 got
  shift 3
  got=$(ink "$@")
  ((got >= min && got <= max)) || fail "$what: $got dark pixels, not $min to $max"
}
# The plot file's own numbers place the parts: the axes meet at (1.5, 1.25).
grep -q '^PS [0-9.]* [0-9.]* 0.100 0.000 "Sales"' "$WORK/sales.PLT" || fail "no title in the plot file"
read -r tx ty < <(awk '$1 == "PS" && $6 == "\"Sales\"\r" { print $2, $3 }' "$WORK/sales.PLT")
expect_ink "the Y axis" 250 2000 1.45 1.5 1.55 4.5
expect_ink "the X axis" 400 3000 2 1.2 7 1.3
expect_ink "the title" 60 2000 "$tx" "$ty" "$(awk -v x="$tx" 'BEGIN { print x + 0.5 }')" "$(awk -v y="$ty" 'BEGIN { print y + 0.1 }')"
for bar in 0 1 2; do
  left=$(awk -v b=$bar 'BEGIN { print 1.5 + 2 * b + 0.6 }')
  right=$(awk -v l="$left" 'BEGIN { print l + 0.6 }')
  expect_ink "bar $((bar + 1))" 300 20000 "$left" 1.4 "$right" 2.5
done
expect_ink "the paper above the title" 0 0 0.2 7.5 10.8 8.3
expect_ink "the paper right of the chart" 0 0 8.5 0.2 10.8 7
finish
