#!/bin/bash
# View of a program started with --pens, inside tmux (braille): each set's
# cells in the terminal colour nearest its pen's (blue, orange, vermilion
# among tmux's 256), the frame and texts white; started without it, View
# sends no colour of the pens at all.
# Usage: view_pens_tmux_test.sh <path-to-corvid>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"

printf 'x,North,South,East\r\n1,2,6,4\r\n2,3,5,4.5\r\n3,5,4,2\r\n4,4,7,3\r\n' >"$WORK/three.csv"

# The pane with its colours as escape sequences.
coloured_screen() { tmx capture-pane -p -e -N -t "$SESSION"; }
pane_shows_colour() { coloured_screen | grep -qF -- "$1"; }

# view_with ARGS...: corvid on the three sets with ARGS, View until its
# braille shows; the coloured pane is left in $WORK/view.txt.
view_with() {
  rm -f "$WORK/corvid.status"
  new_session corvid 80 25 "env TERM=tmux-256color '$BIN' --csv three.csv $*; echo \$? >'$WORK/corvid.status'" &&
    wait_for "the main screen of corvid" main_screen_shown || return 1
  press v
  wait_for "the braille page" pane_has_braille || return 1
  # The legend's texts are the last the page lays over the dots.
  wait_for "the legend on the page" pane_has "North"
  coloured_screen >"$WORK/view.txt"
  press z
  wait_for "the main screen after View" main_screen_shown
  press q y
  wait_ended 0
  tmx kill-session -t "$SESSION"
}

view_with --pens
for sgr in '38;5;25m' '38;5;178m' '38;5;166m' '38;5;231m'; do
  grep -qF -- "$sgr" "$WORK/view.txt" || fail "no cell in colour $sgr with --pens"
done

view_with
! grep -qF -- '38;5;' "$WORK/view.txt" || fail "a pen's colour without --pens"

finish
