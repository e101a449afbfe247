#!/bin/bash
# View inside tmux: a chart typed at the keyboard is shown as braille with
# its texts as real characters, cell for cell as the page drawn headless
# gives it; a resize while it shows lays it out again at the new size; a key
# returns to a main screen that is whole again.
# Usage: view_tmux_test.sh <path-to-corvid>
set -u
unset LC_ALL
export LANG=C.UTF-8

BIN=$(realpath "$1")
EXPECTED=$(dirname "$BIN")/../tools/view_expected
SOCKET=corvid-e2e-view-$$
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

wait_for() {  # what command...: polls for up to 10 s
  local what=$1
  shift
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.05
  done
  fail "timed out: $what"
  return 1
}

# The pane's rows with trailing blanks removed.
screen() { tm capture-pane -p -t view | sed 's/ *$//'; }
row_is() { [ "$(screen | sed -n "$(($1 + 1))p")" = "$2" ]; }
screen_is() { [ "$(screen)" = "$(sed 's/ *$//' "$1")" ]; }
pane_has() { screen | grep -qF "$1"; }

command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }
[ -x "$BIN" ] || { echo "FAIL: no program at $1"; exit 1; }
[ -x "$EXPECTED" ] || { echo "FAIL: no view_expected beside the build at $EXPECTED"; exit 1; }

MENU_HELP="         Use arrow keys or first letter to indicate the desired option"
# Input, set A, Keyboard, Numeric-Numeric, five points, Ctrl-Z Enter, a key.
POINTS=(1 10 2 25 3 15 4 40 5 30)
KEYS=$'iakn'
for p in "${POINTS[@]}"; do KEYS+="$p"$'\r'; done
KEYS+=$'\x1a\r'x

# One whole run under a terminal type.
view_run() {
  local TERMTYPE=$1
  tm new-session -d -s view -x 80 -y 25 "env TERM=$TERMTYPE $BIN; echo status=\$?; sleep 30"
  wait_for "main screen ($TERMTYPE)" row_is 24 "$MENU_HELP" || return
  tm send-keys -t view i a k n
  for p in "${POINTS[@]}"; do tm send-keys -t view "$p" Enter; done
  tm send-keys -t view C-z Enter
  wait_for "points read" pane_has "5 points read... Press any key to continue"
  tm send-keys -t view x
  wait_for "set A on the main screen" pane_has "Number of points = 5"
  wait_for "main menu again" row_is 24 "$MENU_HELP"
  screen >"$WORK/main.txt"

  # View: braille, the same cells as the page drawn headless.
  "$EXPECTED" "${KEYS}v" braille 80x25 >"$WORK/view80.txt" || fail "view_expected failed"
  grep -q '[0-9]\.[0-9][0-9]' "$WORK/view80.txt" || fail "no axis labels as characters in the expected page"
  tm send-keys -t view v
  if ! wait_for "braille page at 80 x 25" screen_is "$WORK/view80.txt"; then
    diff <(screen) <(sed 's/ *$//' "$WORK/view80.txt") | head -20
  fi
  [ -z "$(screen | sed -n 25p)" ] || fail "the picture reached the last row"
  [ "$(tm display -p -t view '#{cursor_flag}')" = 0 ] || fail "cursor shown over the page"

  # A resize while the page shows: laid out again for the new size.
  tm resize-window -t view -x 100 -y 31
  "$EXPECTED" "${KEYS}v" braille 100x31 >"$WORK/view100.txt" || fail "view_expected failed"
  if ! wait_for "braille page at 100 x 31" screen_is "$WORK/view100.txt"; then
    diff <(screen) <(sed 's/ *$//' "$WORK/view100.txt") | head -20
  fi
  tm resize-window -t view -x 80 -y 25
  wait_for "braille page at 80 x 25 again" screen_is "$WORK/view80.txt"

  # A key: the main screen, whole, with View now the highlighted item.
  tm send-keys -t view z
  sed '22s/.*/View the current graph/' "$WORK/main.txt" >"$WORK/after.txt"
  if ! wait_for "main screen after View" screen_is "$WORK/after.txt"; then
    diff <(screen) "$WORK/after.txt"
  fi

  tm send-keys -t view q y
  wait_for "corvid ends" pane_has "status=0"
  tm kill-session -t view
}

# The terminal types differ in how curses clears: with clear_screen, or
# by writing blanks from where it believes the cursor is.
for type in tmux-256color screen; do
  infocmp "$type" >/dev/null 2>&1 && view_run "$type"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
