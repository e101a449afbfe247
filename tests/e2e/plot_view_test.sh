#!/bin/bash
# The real corvid in a real terminal (tmux): three points typed at the
# keyboard into set A, a Plot into a file that must match the golden plot file
# byte for byte, then View: the chart fills the terminal until a key, and the
# main screen comes back exactly as it was.
# Usage: plot_view_test.sh <path-to-corvid>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
GOLDEN=$FIXTURES/three_points.plt
[ -f "$GOLDEN" ] || { echo "FAIL: no golden file $GOLDEN"; exit 1; }

file_exists() { [ -f "$1" ]; }
# The screen but for row 21, the help line of the highlighted command, is
# the one saved in the file.
same_but_help_line() { [ "$(screen | sed 22d)" = "$(sed 22d "$1")" ]; }

start_corvid || finish
wait_for "the main menu" pane_has "Quit" || finish

# Input, set A, Keyboard, Numeric-Numeric, three points, Ctrl-Z Enter.
press i
wait_for "the set menu" pane_has "Select data set A"
press a
wait_for "the source menu" pane_has "Input data from keyboard"
press k
wait_for "the kind menu" pane_has "Numeric-Numeric"
press n
wait_for "the entry hint" pane_has "Type Ctrl Z <RET> when done..."
n=0
for point in "1 2" "2 4" "3 3"; do
  set -- $point
  n=$((n + 1))
  wait_for "X of point $n" pane_has "Enter X value for point $n:"
  type_line "$1"
  wait_for "Y of point $n" pane_has "Enter Y value for point $n:"
  type_line "$2"
done
wait_for "X of point 4" pane_has "Enter X value for point 4:"
press C-z Enter
wait_for "the count" pane_has "3 points read... Press any key to continue"
press Space
wait_for "back in the main menu" pane_lacks "points read"

# Plot to chart: the name gets .PLT, and the file is the golden one.
press p
wait_for "the plot file prompt" pane_has "Enter the name of the plot file to be created [.PLT]:"
type_line chart
if wait_for "chart.PLT" file_exists "$WORK/chart.PLT"; then
  # The writer renames the finished file into place, so it is complete here.
  golden "$WORK/chart.PLT" "$GOLDEN" || {
    fail "chart.PLT differs from $GOLDEN"
    diff <(tr -d '\r' <"$GOLDEN") <(tr -d '\r' <"$WORK/chart.PLT") | head -20
  }
fi
[ -z "$(find "$WORK" -name 'chart.PLT?*')" ] || fail "a temporary file was left beside chart.PLT"

# The main screen as it stands after Plot, with the menu back: Plot's help
# line, and the hint on the last row, which is drawn last.
wait_for "the menu after Plot" pane_lacks "Enter the name of the plot file"
wait_for "Plot's help line" row_is 21 "Store graph in a plot file to be plotted with Scrivo"
wait_for "the menu's hint" row_is 24 "$MENU_HINT"
screen >"$WORK/before.txt"

# View: the chart replaces the main screen until a key.
press v
wait_for "the chart" pane_lacks "Quit"
# The terminal has no pixels here, so the page is braille (U+2800 to U+28FF).
wait_for "braille in the View picture" pane_has_braille
chart=$(screen)
if [ "$chart" = "$(cat "$WORK/before.txt")" ]; then fail "View showed no chart"; fi
press x
wait_for "the main screen again" pane_has "Quit"
# Row 21 is the help line of the highlighted command, now View's; the rest,
# the menu row's text included, is as before.
if ! wait_for "the main screen after View as before" same_but_help_line "$WORK/before.txt"; then
  diff "$WORK/before.txt" <(screen) | head -20
fi
row 21 | grep -q "^View the current graph" || fail "View is not the highlighted command"

# Quit.
press q
wait_for "the Quit question" pane_has "Are you sure?"
press y
wait_ended 0
finish
