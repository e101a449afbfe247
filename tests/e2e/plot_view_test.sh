#!/bin/bash
# The real corvid in a real terminal (tmux): three points typed at the
# keyboard into set A, a Plot into a file that must match the golden plot file
# byte for byte, then View: the chart fills the terminal until a key, and the
# main screen comes back exactly as it was.
# Usage: plot_view_test.sh <path-to-corvid>
set -u
unset LC_ALL
export LANG=C.UTF-8

BIN=$(realpath "$1")
HERE=$(cd "$(dirname "$0")" && pwd)
GOLDEN=$HERE/fixtures/three_points.plt
SOCKET=corvid-e2e-plot-view-$$
WORK=$(mktemp -d)
failures=0

tm() {
  env -i PATH="$PATH" HOME="$WORK" LANG=C.UTF-8 ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} tmux -L "$SOCKET" -f /dev/null "$@"
}
cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Polls a check for up to 10 s.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.05
  done
  fail "timed out: $what"
  screen | sed 's/^/  | /'
  return 1
}

screen() { tm capture-pane -p -N -t corvid; }
pane_has() { screen | grep -qF -- "$1"; }
pane_lacks() { ! screen | grep -qF -- "$1"; }
file_exists() { [ -f "$1" ]; }
# Literal text, then Enter.
type_line() {
  tm send-keys -t corvid -l "$1"
  tm send-keys -t corvid Enter
}

command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }
[ -x "$BIN" ] || { echo "FAIL: no program at $1"; exit 1; }
[ -f "$GOLDEN" ] || { echo "FAIL: no golden file $GOLDEN"; exit 1; }

TERMTYPE=tmux-256color
infocmp "$TERMTYPE" >/dev/null 2>&1 || TERMTYPE=xterm-256color

tm new-session -d -s corvid -x 80 -y 25 "cd '$WORK' && exec env TERM=$TERMTYPE '$BIN'"
wait_for "the main menu" pane_has "Quit" || exit 1

# Input, set A, Keyboard, Numeric-Numeric, three points, Ctrl-Z Enter.
tm send-keys -t corvid i
wait_for "the set menu" pane_has "Select data set A"
tm send-keys -t corvid a
wait_for "the source menu" pane_has "Input data from keyboard"
tm send-keys -t corvid k
wait_for "the kind menu" pane_has "Numeric-Numeric"
tm send-keys -t corvid n
wait_for "the entry hint" pane_has "Type Ctrl Z <RET> when done..."
for point in "1 2" "2 4" "3 3"; do
  set -- $point
  n=$(( ${n:-0} + 1 ))
  wait_for "X of point $n" pane_has "Enter X value for point $n:"
  type_line "$1"
  wait_for "Y of point $n" pane_has "Enter Y value for point $n:"
  type_line "$2"
done
wait_for "X of point 4" pane_has "Enter X value for point 4:"
tm send-keys -t corvid C-z Enter
wait_for "the count" pane_has "3 points read... Press any key to continue"
tm send-keys -t corvid Space
wait_for "back in the main menu" pane_lacks "points read"

# Plot to chart: the name gets .PLT, and the file is the golden one.
tm send-keys -t corvid p
wait_for "the plot file prompt" pane_has "Enter the name of the plot file to be created [.PLT]:"
type_line chart
if wait_for "chart.PLT" file_exists "$WORK/chart.PLT"; then
  # The writer renames the finished file into place, so it is complete here.
  cmp -s "$WORK/chart.PLT" "$GOLDEN" || {
    fail "chart.PLT differs from $GOLDEN"
    diff <(tr -d '\r' <"$GOLDEN") <(tr -d '\r' <"$WORK/chart.PLT") | head -20
  }
fi
[ -z "$(find "$WORK" -name 'chart.PLT?*')" ] || fail "a temporary file was left beside chart.PLT"

# The main screen as it stands after Plot, with the menu back.
wait_for "the menu after Plot" pane_lacks "Enter the name of the plot file"
sleep 0.3
before=$(screen)

# View: the chart replaces the main screen until a key.
tm send-keys -t corvid v
wait_for "the chart" pane_lacks "Quit"
sleep 0.3
chart=$(screen)
if [ "$chart" = "$before" ]; then fail "View showed no chart"; fi
# The terminal has no pixels here, so the page is braille (U+2800 to U+28FF).
echo "$chart" | LC_ALL=C grep -q $'\xe2[\xa0-\xa3]' || fail "no braille in the View picture"
tm send-keys -t corvid x
wait_for "the main screen again" pane_has "Quit"
sleep 0.3
after=$(screen)
# Row 21 is the help line of the highlighted command, now View's; the rest,
# the menu row's text included, is as before.
if [ "$(echo "$after" | sed 22d)" != "$(echo "$before" | sed 22d)" ]; then
  fail "the main screen after View differs from before"
  diff <(echo "$before") <(echo "$after") | head -20
fi
echo "$after" | sed -n 22p | grep -q "^View the current graph" || fail "View is not the highlighted command"

# Quit.
tm send-keys -t corvid q
wait_for "the Quit question" pane_has "Are you sure?"
tm send-keys -t corvid y
for _ in $(seq 100); do
  tm has-session -t corvid 2>/dev/null || break
  sleep 0.05
done
tm has-session -t corvid 2>/dev/null && fail "corvid did not end after Quit"

if [ "$failures" -eq 0 ]; then
  echo "1 passed, 0 failed"
  exit 0
fi
echo "0 passed, 1 failed"
exit 1
