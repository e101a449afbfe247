#!/bin/bash
# View inside tmux: a chart typed at the keyboard, with a title, is shown as
# braille with its texts as real characters (the title's blanks real
# spaces), cell for cell as the page drawn headless gives it; a resize while
# it shows lays it out again at the new size; a key returns to a main screen
# that is whole again.
# Usage: view_tmux_test.sh <path-to-corvid>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
EXPECTED=$(dirname "$BIN")/../tools/view_expected
[ -x "$EXPECTED" ] || { echo "FAIL: no view_expected beside the build at $EXPECTED"; exit 1; }

# The screen, trailing blanks aside, is the file.
screen_is() { [ "$(screen_trimmed)" = "$(sed 's/ *$//' "$1")" ]; }

# Input, set A, Keyboard, Numeric-Numeric, five points, Ctrl-Z Enter, a key.
POINTS=(1 10 2 25 3 15 4 40 5 30)
KEYS=$'iakn'
for p in "${POINTS[@]}"; do KEYS+="$p"$'\r'; done
TITLE="Sales per year"
KEYS+=$'\x1a\r'xotg"$TITLE"$'\r'qq

# One whole run under a terminal type.
view_run() {
  start_corvid "$1" || return
  press i a k n
  for p in "${POINTS[@]}"; do press "$p" Enter; done
  press C-z Enter
  wait_for "points read" pane_has "5 points read... Press any key to continue"
  press x
  wait_for "set A on the main screen" pane_has "Number of points = 5"
  wait_for "main menu again" row_is 24 "$MENU_HINT"
  # Options, Titles, Graph: the title; Quit twice.
  press o t g
  wait_text "Enter the overall graph title:"
  type_line "$TITLE"
  press q q
  wait_for "the title on the main screen" pane_has "$TITLE"
  wait_for "main menu after the title" row_is 24 "$MENU_HINT"
  screen_trimmed >"$WORK/main.txt"

  # View: braille, the same cells as the page drawn headless.
  "$EXPECTED" "${KEYS}v" braille 80x25 >"$WORK/view80.txt" || fail "view_expected failed"
  grep -q '[0-9]\.[0-9][0-9]' "$WORK/view80.txt" || fail "no axis labels as characters in the expected page"
  press v
  if ! wait_for "braille page at 80 x 25" screen_is "$WORK/view80.txt"; then
    diff <(screen_trimmed) <(sed 's/ *$//' "$WORK/view80.txt") | head -20
  fi
  [ -z "$(row 24)" ] || fail "the picture reached the last row"
  pane_has "$TITLE" || fail "the title's blanks are not spaces in the braille page"
  [ "$(tmx display -p -t "$SESSION" '#{cursor_flag}')" = 0 ] || fail "cursor shown over the page"

  # A resize while the page shows: laid out again for the new size.
  tmx resize-window -t "$SESSION" -x 100 -y 31
  "$EXPECTED" "${KEYS}v" braille 100x31 >"$WORK/view100.txt" || fail "view_expected failed"
  if ! wait_for "braille page at 100 x 31" screen_is "$WORK/view100.txt"; then
    diff <(screen_trimmed) <(sed 's/ *$//' "$WORK/view100.txt") | head -20
  fi
  tmx resize-window -t "$SESSION" -x 80 -y 25
  wait_for "braille page at 80 x 25 again" screen_is "$WORK/view80.txt"

  # A key: the main screen, whole, with View now the highlighted item.
  press z
  sed '22s/.*/View the current graph/' "$WORK/main.txt" >"$WORK/after.txt"
  if ! wait_for "main screen after View" screen_is "$WORK/after.txt"; then
    diff <(screen_trimmed) "$WORK/after.txt"
  fi

  press q y
  wait_ended 0
  tmx kill-session -t "$SESSION"
}

# The terminal types differ in how curses clears: with clear_screen, or
# by writing blanks from where it believes the cursor is.
for type in tmux-256color screen; do
  infocmp "$type" >/dev/null 2>&1 && view_run "$type"
done

finish
