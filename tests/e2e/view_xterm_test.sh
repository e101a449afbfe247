#!/bin/bash
# View in a real pixel terminal: xterm as a VT340 (sixel graphics) under
# Xvfb, a chart typed at the keyboard, the View picture on a screenshot
# compared with the page drawn headless and scaled as the presenter scales
# it; then a key returns to the text screen and Quit ends the program.
# xterm's own colours are black on white: the picture is black and white
# only because both colours are painted.
# Usage: view_xterm_test.sh <path-to-corvid>
set -u
unset LC_ALL

BIN=$(realpath "$1")
EXPECTED=$(dirname "$BIN")/../tools/view_expected
WORK=$(mktemp -d)
COLS=80
ROWS=25
failures=0
xvfb_pid=
xterm_pid=

cleanup() {
  [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

wait_for() {  # what seconds command...
  local what=$1 tries=$(($2 * 5))
  shift 2
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.2
  done
  fail "timed out: $what"
  return 1
}

for tool in Xvfb xterm xdotool import; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/deps.sh --test)"; exit 1; }
done
[ -x "$BIN" ] || { echo "FAIL: no program at $1"; exit 1; }
[ -x "$EXPECTED" ] || { echo "FAIL: no view_expected beside the build at $EXPECTED"; exit 1; }

# A display of our own; Xvfb names the free one it took.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
xvfb_pid=$!
wait_for "Xvfb" 10 test -s "$WORK/display" || exit 1
export DISPLAY=:$(cat "$WORK/display")

# Font size 14 so that the page fits at scale 1; no border, so that the
# window is the text area.
LANG=C.UTF-8 xterm -ti vt340 -fa 'DejaVu Sans Mono' -fs 14 -b 0 +sb -geometry ${COLS}x${ROWS} \
  -e sh -c "\"$BIN\"; echo \$? > \"$WORK/status\"" 2>"$WORK/xterm.log" &
xterm_pid=$!
window() { xdotool search --class xterm 2>/dev/null | head -1; }
window_up() { [ -n "$(window)" ]; }
wait_for "xterm window" 10 window_up || exit 1
WID=$(window)
eval "$(xdotool getwindowgeometry --shell "$WID")"
CELL_W=$((WIDTH / COLS))
CELL_H=$((HEIGHT / ROWS))
[ $((CELL_W * COLS)) -eq "$WIDTH" ] && [ $((CELL_H * ROWS)) -eq "$HEIGHT" ] ||
  fail "window ${WIDTH}x$HEIGHT is not $COLS x $ROWS whole cells"

# Keys as real input to the focused window (events sent to a window are
# ignored by xterm).
xdotool windowfocus --sync "$WID"
press() { xdotool key --delay 40 "$@"; }
shot() { import -window "$WID" -depth 8 "$WORK/shot.pgm" 2>/dev/null; }
picture_matches() { shot && "$EXPECTED" "$KEYS" sixel ${COLS}x$ROWS ${CELL_W}x$CELL_H "$WORK/shot.pgm" >"$WORK/match"; }
picture_gone() { shot && ! "$EXPECTED" "$KEYS" sixel ${COLS}x$ROWS ${CELL_W}x$CELL_H "$WORK/shot.pgm" >/dev/null; }

sleep 1  # the main screen
# Input, set A, Keyboard, Numeric-Numeric, five points, Ctrl-Z Enter, a key; View.
POINTS=(1 10 2 25 3 15 4 40 5 30)
KEYS=$'iakn'
press i a k n
for p in "${POINTS[@]}"; do
  KEYS+="$p"$'\r'
  press $(echo "$p" | sed 's/./& /g') Return
done
KEYS+=$'\x1a\r'xv
press ctrl+z Return
sleep 0.5
press x
sleep 0.5
press v

if wait_for "the View picture on the screen" 15 picture_matches; then
  cat "$WORK/match"
else
  "$EXPECTED" "$KEYS" sixel ${COLS}x$ROWS ${CELL_W}x$CELL_H "$WORK/shot.pgm" "$WORK/expected.pgm"
fi

press z
wait_for "the picture gone after a key" 10 picture_gone
press q y
wait_for "corvid ends" 10 test -s "$WORK/status" && [ "$(cat "$WORK/status")" = 0 ] ||
  fail "exit status $(cat "$WORK/status" 2>/dev/null)"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
