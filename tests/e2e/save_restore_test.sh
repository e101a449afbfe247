#!/bin/bash
# Whole program in a real terminal: Input a data file into set A, Save,
# Delete Graph, Xtract, and set A is back; the save file is checked byte for
# byte. Usage: save_restore_test.sh <path-to-corvid>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"

printf '1,2\r\n3 4\r\n5 , 6\r\n' >"$WORK/data.dat"

start_corvid || finish

# Input, set A, Data file, Numeric-Numeric, then the file name.
type_text "iadn"
wait_text "Enter the name of the data file [.DAT]:" || finish
type_line "data"
wait_text "3 points read... Press any key to continue" || finish
type_text " "
wait_for "set A field redrawn" pane_has "Data type = Numeric-Numeric" || finish
status_a=$(row 13)
echo "$status_a" | grep -qF "Data set A: Number of points = 3       Data type = Numeric-Numeric" ||
  fail "set A field: $status_a"

# Save. The file is written beside and renamed into place, so once it is
# there it is whole; the menu back over the prompt means Save is done.
type_text "s"
wait_text "Enter the name of the file to store the current graph state [.SAV]:" || finish
type_line "state"
wait_for "state.SAV written" test -f "$WORK/state.SAV" || finish
wait_for "the menu after Save" row_is 21 "Save current data and graph settings in a file"
printf '"DS" "" "" "" "set1.sym"\r\n0 3\r\n%s\r\n%s\r\n3 1 2 0\r\n1 2\r\n3 4\r\n5 6\r\n0 0 2 0\r\n0 0 2 0\r\n0 0 2 0\r\n0 0 2 0\r\n\032' \
  "6.000000 9.900000e+030 -9.900000e+030 -9.900000e+030 2 0" \
  "6.000000 9.900000e+030 -9.900000e+030 -9.900000e+030 2 0" >"$WORK/expected.sav"
cmp "$WORK/state.SAV" "$WORK/expected.sav" || {
  od -c "$WORK/state.SAV" | head -20
  fail "save file bytes differ"
}

# Delete Graph: set A is empty again.
type_text "dg"
wait_for "Delete Graph to empty set A" pane_has "Data set A: Number of points = 0" || finish
pane_has "Data type = Numeric-Numeric" && fail "set A still shows its kind after Delete"

# Xtract brings it back, and the whole main screen is drawn again.
type_text "x"
wait_text "Enter the name of the save file to be restored [.SAV]:" || finish
type_line "STATE"
wait_for "Xtract to restore set A" pane_has "Data set A: Number of points = 3" || finish
wait_for "set A field after Xtract as it was after Input" row_is 13 "$status_a"
row 0 | grep -qF "C O R V I D" || fail "banner missing after Xtract"

# Quit.
type_text "qy"
wait_ended 0
finish
