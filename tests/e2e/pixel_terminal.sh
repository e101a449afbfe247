# Shared by the View tests in pixel terminals (sourced, not run): a display
# of their own under Xvfb, the terminal started by the test's
# start_terminal with corvid in it, a chart typed at the keyboard, the View
# picture on a screenshot compared, grey for grey, with the page drawn
# headless and scaled as the presenter scales it; then a key returns to the
# main screen and Quit ends the program. Twice: in a window of 80 x 25
# cells, and in one of 100 x 32, between the sizes where the page could be
# shown whole twice or once, where it once stayed 640 x 480 with wide
# margins and now fills the window at 4:3.
# The sourcing test sets TERMINAL (the program and its window class), KIND
# (sixel or kitty) and start_terminal (which runs $BIN, writing its exit
# status to $WORK/status, in a window of $COLS x $ROWS cells).
set -u
unset LC_ALL

BIN=$(realpath "$1")
EXPECTED=$(dirname "$BIN")/../tools/view_expected
WORK=$(mktemp -d)
xvfb_pid=
terminal_pid=

cleanup() {
  [ -n "$terminal_pid" ] && kill "$terminal_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# What fail prints: what the X server and the terminal had to say.
show_state() {
  local log
  for log in xvfb terminal; do
    [ -s "$WORK/$log.log" ] && { echo "--- $log.log ---"; tail -n 20 "$WORK/$log.log"; }
  done
  return 0
}

# Screenshots and the page drawn headless are costly: fewer tries.
POLL_SECONDS=0.2
. "$(dirname "${BASH_SOURCE[0]}")/lib/checks.sh"

for tool in Xvfb "$TERMINAL" xdotool import; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/deps.sh --test)"; exit 1; }
done
[ -x "$BIN" ] || { echo "FAIL: no program at $1"; exit 1; }
[ -x "$EXPECTED" ] || { echo "FAIL: no view_expected beside the build at $EXPECTED"; exit 1; }

# A display of our own; Xvfb names the free one it took.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
xvfb_pid=$!
WAIT_SECONDS=10 wait_for "Xvfb" test -s "$WORK/display" || exit 1
export DISPLAY=:$(cat "$WORK/display")
# The terminal only once the display answers: one started before it gives
# up at once. No reset when a client leaves, so the probe costs nothing.
display_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
WAIT_SECONDS=10 wait_for "the display $DISPLAY to answer" display_answers || exit 1

# Only a mapped window can take the focus; one found earlier is not ready.
window() { xdotool search --onlyvisible --class "$TERMINAL" 2>/dev/null | head -1; }
window_up() { [ -n "$(window)" ]; }
# A window just mapped may not have its size yet.
sized() {
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  [ "$WIDTH" -ge $((COLS * 4)) ] && [ "$HEIGHT" -ge $((ROWS * 8)) ]
}
# Keys as real input to the focused window (events sent to a window are
# ignored by xterm).
focused() { xdotool windowfocus --sync "$WID" 2>/dev/null; }
press() { xdotool key --delay 40 "$@"; }
shot() { import -window "$WID" -depth 8 "$WORK/shot.pgm" 2>/dev/null; }
compare() { "$EXPECTED" "$KEYS" "$KIND" "${COLS}x$ROWS" "${CELL_W}x$CELL_H" "$WORK/shot.pgm" "$@"; }
picture_matches() { shot && compare >"$WORK/match"; }
picture_gone() { shot && ! compare >/dev/null; }
# The main screen is up, so corvid has had the terminal's answers to its
# questions and takes what comes next as keys: a window mostly the black of
# its background but with lit text (before, the window is the terminal's
# white, or black until it first paints). From the mean grey level of a
# screenshot, 0 to 255: about 16 for the main screen.
shot_mean() {
  perl -0777 -ne '/^P5\s+\d+\s+\d+\s+\d+\s/ or exit 1; my $p = substr($_, $+[0]);
    my $s = 0; $s += $_ for unpack "C*", $p; print int($s / (length($p) || 1)), "\n"' "$WORK/shot.pgm"
}
main_screen_up() { local m; shot && m=$(shot_mean) && [ "$m" -gt 5 ] && [ "$m" -lt 128 ]; }

terminal_gone() { ! kill -0 "$terminal_pid" 2>/dev/null; }
# The picture's width from what compare printed.
picture_width() { sed -n 's/^picture \([0-9]*\)x.*/\1/p' "$WORK/match"; }

# Input, set A, Keyboard, Numeric-Numeric, five points, Ctrl-Z Enter, a key; View.
POINTS=(1 10 2 25 3 15 4 40 5 30)
KEYS=$'iakn'
for p in "${POINTS[@]}"; do KEYS+="$p"$'\r'; done
KEYS+=$'\x1a\r'xv

# view_in_window COLS ROWS WIDER_THAN: one run in a window of COLS x ROWS
# cells, whose picture must be more than WIDER_THAN pixels wide.
view_in_window() {
  COLS=$1
  ROWS=$2
  local wider_than=$3
  echo "--- a window of $COLS x $ROWS cells"
  rm -f "$WORK/status" "$WORK/match"
  start_terminal 2>"$WORK/terminal.log" &
  terminal_pid=$!
  WAIT_SECONDS=20 wait_for "$TERMINAL window" window_up || finish
  WID=$(window)
  WAIT_SECONDS=10 wait_for "the $TERMINAL window at its size" sized || finish
  # The cells in pixels: the window is the text area, give or take a pixel.
  CELL_W=$((WIDTH / COLS))
  CELL_H=$((HEIGHT / ROWS))
  WAIT_SECONDS=10 wait_for "the focus on the $TERMINAL window" focused || finish
  WAIT_SECONDS=20 wait_for "the main screen in $TERMINAL" main_screen_up || finish

  press i a k n
  for p in "${POINTS[@]}"; do
    # shellcheck disable=SC2046  # one key a digit
    press $(echo "$p" | sed 's/./& /g') Return
  done
  press ctrl+z Return
  sleep 0.5
  press x
  sleep 0.5
  press v

  if WAIT_SECONDS=15 wait_for "the View picture on the screen" picture_matches; then
    cat "$WORK/match"
    [ "$(picture_width)" -gt "$wider_than" ] ||
      fail "the picture is $(picture_width) pixels wide in $COLS x $ROWS cells of ${CELL_W}x$CELL_H"
  else
    compare
  fi

  press z
  WAIT_SECONDS=10 wait_for "the picture gone after a key" picture_gone
  WAIT_SECONDS=10 wait_for "the main screen back after a key" main_screen_up
  press q y
  WAIT_SECONDS=10 wait_for "corvid ends" test -s "$WORK/status" && [ "$(cat "$WORK/status")" = 0 ] ||
    fail "exit status $(cat "$WORK/status" 2>/dev/null)"
  # The next window is found by its class: this one must be gone first.
  WAIT_SECONDS=10 wait_for "the $TERMINAL window closed" terminal_gone || finish
  wait "$terminal_pid" 2>/dev/null
  terminal_pid=
}

view_in_window 80 25 0
view_in_window 100 32 640
finish
