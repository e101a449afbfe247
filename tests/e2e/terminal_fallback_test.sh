#!/bin/bash
# Terminals that cannot show the page as corvid draws it: one that cannot
# move its cursor (TERM=dumb) is refused with a message, as an unknown one
# is; in a locale that is not UTF-8 the frame is drawn with the terminal's
# line-drawing characters, nothing beyond ASCII is sent, and View draws the
# chart in ASCII instead of braille.
# Usage: terminal_fallback_test.sh <path-to-corvid>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"

# A line of the pane or of its history (the pane of a program that has
# ended may have scrolled its last words up).
pane_or_history_has_line() { tmx capture-pane -p -S - -t "$SESSION" | sed 's/ *$//' | grep -qxF -- "$1"; }

for term in dumb ""; do
  want=""
  [ "$term" = dumb ] && want=", which cannot move the cursor"
  rm -f "$WORK/corvid.status"
  new_session "refused${term}" 80 25 "env TERM='$term' '$BIN'; echo \$? >'$WORK/corvid.status'"
  wait_for "corvid with TERM=\"$term\" to end with status 1" ended_with 1
  wait_for "the message for TERM=\"$term\"" pane_or_history_has_line "corvid: cannot work with the terminal type \"$term\"$want" ||
    finish
done

# Every cell as tmux holds it, with the switches to line drawing (SO, SI).
screen_with_charsets() { tmx capture-pane -p -e -t "$SESSION"; }
frame_row() { screen_with_charsets | sed -n "$(($1 + 1))p" | sed 's/\x1b\[[0-9;]*m//g'; }

printf 'x,a\n0,1\n1,3\n2,2\n3,5\n' >"$WORK/xy.csv"
rm -f "$WORK/corvid.status"
new_session corvid 80 25 "cd '$WORK' && env LC_ALL=C TERM=$TERMTYPE '$BIN' --csv xy.csv; echo \$? >'$WORK/corvid.status'"
wait_for "the main screen in the C locale" main_screen_shown || finish
# The frame's top in the VT100 letters, with line drawing switched on for it
# (tmux carries the switch over line ends, so only its presence is checked).
in_line_drawing() { [[ "$1" == *$'\x0e'* ]] && [ "$(tr -d '\016\017' <<<"$1")" = "$2" ]; }
top=l$(printf 'q%.0s' $(seq 78))k
in_line_drawing "$(frame_row 2)" "$top" || fail "the frame's top is not line drawing: $(frame_row 2 | od -c | head -2)"
side=$(frame_row 3)
[[ "$side" == *$'\x0e'x ]] || fail "the frame's right side is not line drawing"
screen | LC_ALL=C grep -q $'[\x80-\xff]' && fail "bytes beyond ASCII reached the terminal"

type_text "v"
wait_for "View to leave the main screen" pane_lacks "C O R V I D" || finish
wait_for "the chart's axis labels in View" pane_has "5.00" || finish
pane_has_braille && fail "View drew braille in the C locale"
screen | LC_ALL=C grep -q $'[\x80-\xff]' && fail "View sent bytes beyond ASCII"
screen | grep -q '[|/\\+#-]' || fail "no strokes of the chart in View"
type_text " "
wait_for "the main screen after View" main_screen_shown || finish
type_text "qy"
wait_ended 0
finish
