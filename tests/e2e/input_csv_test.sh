#!/bin/bash
# Whole program in a real terminal: Input reads a CSV file (semicolons,
# decimal commas, a header, a missing value) into set A as --csv reads it,
# and Save writes the points it read. Usage: input_csv_test.sh <path-to-corvid>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"

printf 'Monat;Regen;Sonne\r\nJan;10,5;2\r\nFeb;NA;3\r\nMar;3,25;4\r\n' >"$WORK/rain.csv"

start_corvid || finish

# Input, set A, Data file, Text-Numeric, then the file name.
type_text "iadt"
wait_text "Enter the name of the data file [.DAT]:" || finish
type_line "rain.csv"
wait_text "2 points read... Press any key to continue" || finish
pane_has "Error reading record" && fail "the CSV file was read as records"
type_text " "
wait_for "set A field redrawn" pane_has "Data type = Text-Numeric" || finish
row 13 | grep -qF "Data set A: Number of points = 2       Data type = Text-Numeric" ||
  fail "set A field: $(row 13)"

type_text "s"
wait_text "Enter the name of the file to store the current graph state [.SAV]:" || finish
type_line "state"
wait_for "state.SAV written" test -f "$WORK/state.SAV" || finish
wait_for "the menu after Save" row_is 21 "Save current data and graph settings in a file"
# Set A: the first column of values, the missing February left out.
tr -d '\r' <"$WORK/state.SAV" | grep -A2 '^2 0 2 0$' >"$WORK/set_a" || fail "no set A of 2 points in the save file"
printf '2 0 2 0\n"Jan" 10.5\n"Mar" 3.25\n' | cmp -s - "$WORK/set_a" || fail "set A saved as: $(cat "$WORK/set_a")"

type_text "qy"
wait_ended 0
finish
