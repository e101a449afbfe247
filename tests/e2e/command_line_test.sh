#!/bin/bash
# corvid's command line through the real binary: the options and their exit
# statuses without any terminal, CSV files to the chart types' golden plot
# files, nothing left behind by a failure, and a save file given at start in
# tmux, restored or refused as Xtract would.
# Usage: command_line_test.sh <path-to-corvid>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
goldens=$FIXTURES/chart_types
cd "$WORK" || exit 1

# run ARGS...: corvid with no terminal at all; its status, standard output
# and standard error are left in $status, out and err.
run() {
  "$BIN" "$@" </dev/null >out 2>err
  status=$?
}
first_err() { head -1 err; }

# --- Options ----------------------------------------------------------------
# args | status | what the first line of stdout or stderr must be
while IFS='|' read -r args want_status stream want_first; do
  # shellcheck disable=SC2086
  run $args
  [ "$status" = "$want_status" ] || fail "corvid $args: status $status, not $want_status"
  if [ "$stream" = out ]; then
    [ "$(head -1 out)" = "$want_first" ] || fail "corvid $args: standard output begins \"$(head -1 out)\""
    [ -s err ] && fail "corvid $args: wrote to standard error: $(first_err)"
  else
    [ "$(first_err)" = "$want_first" ] || fail "corvid $args: standard error begins \"$(first_err)\""
    [ -s out ] && fail "corvid $args: wrote to standard output"
  fi
  if [ "$want_status" = 2 ] && [[ "$want_first" == *option* || "$want_first" == *needs* ]]; then
    grep -q "^usage: corvid" err || fail "corvid $args: no usage after the refusal"
  fi
done <<'CASES'
--help|0|out|corvid: charts from small tables of numbers, in a terminal.
-h|0|out|corvid: charts from small tables of numbers, in a terminal.
--version|0|out|corvid 1.0.0
--bogus|2|err|corvid: unknown option --bogus
--plot|2|err|corvid: --plot needs a save file or --csv
--plot missing.SAV|2|err|corvid: missing.SAV: can't open save file: no such file
--csv missing.csv --plot|2|err|corvid: missing.csv: can't open CSV file: no such file
--export missing.SAV -o x.png|2|err|corvid: missing.SAV: can't open save file: no such file
--export missing.SAV|2|err|corvid: --export needs -o OUT.svg, OUT.pdf or OUT.png
--export missing.SAV -o x.gif|2|err|corvid: the picture's name "x.gif" ends in none of .svg, .pdf and .png
--export missing.SAV -o x.png --dpi 0|2|err|corvid: --dpi wants a number above 0 and up to 2400, not "0"
CASES

# --- CSV files to plot files, as the charts typed at the keyboard ----------
# The sets of chart_types_test.sh: A is Jan 4, Feb 7, Mar 5; B is Feb 6, Apr 3.
printf 'Jan,4,\r\nFeb,7,6\r\nMar,5\r\nApr,,3\r\n' >sales.csv
# B's empty cells at Jan and Mar are missing values: drawn now, its line
# breaks at Mar, where the keyboard's set (and a save file) joins Feb to Apr.
# The goldens are the screens' charts: a CSV file's chart is that chart
# with the report's axes turned off.
screen_axes=(--no-zero --no-round-ends --no-thinning --y-digits 2)
for type in bar stacked line pie; do
  run --csv sales.csv --type "$type" --plot -o "$type.PLT" "${screen_axes[@]}"
  [ "$status" = 0 ] || fail "--csv --type $type: status $status: $(first_err)"
  want=$type
  [ "$type" = line ] && want=line_gaps
  golden "$type.PLT" "$goldens/$want.plt" || fail "--csv --type $type: plot file differs from its golden"
done
# Text-Numeric data is a bar chart unless told otherwise; without -o the
# plot file is named after the input.
run --csv sales.csv --plot "${screen_axes[@]}"
cmp -s sales.PLT "$goldens/bar.plt" || fail "--csv --plot: sales.PLT is not the bar chart"

# A save file of the CSV, plotted again, gives the same bytes.
run --csv sales.csv --type line -o sales.SAV
[ "$status" = 0 ] || fail "--csv -o sales.SAV: status $status: $(first_err)"
run --plot sales.SAV -o again.PLT
cmp -s again.PLT "$goldens/line.plt" || fail "--plot sales.SAV: not the line chart"

# --- CSV files to pictures, each format ----------------------------------
# png_width FILE: the width in the PNG's header.
png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
# name | more options | the first four bytes of the picture, in hex
while IFS='|' read -r name options magic; do
  # shellcheck disable=SC2086
  run --csv sales.csv --export -o "$name" $options
  [ "$status" = 0 ] || fail "--csv --export -o $name: status $status: $(first_err)"
  [ ! -s err ] && [ ! -s out ] || fail "--csv --export -o $name: wrote: $(first_err)$(head -1 out)"
  [ "$(od -An -tx1 -N4 "$name" | tr -d ' ')" = "$magic" ] || fail "$name does not begin with the bytes $magic"
done <<'CASES'
sales.svg||3c3f786d
SALES.PDF||25504446
sales.png||89504e47
small.png|--dpi 50|89504e47
large.png|--dpi=200|89504e47
CASES
awk -v s="$(png_width small.png)" -v l="$(png_width large.png)" 'BEGIN { exit !(s > 0 && l / s > 3.9 && l / s < 4.1) }' ||
  fail "--dpi 200 does not make a PNG four times as wide as --dpi 50 ($(png_width large.png), $(png_width small.png))"

# --- Failures leave nothing -------------------------------------------------
printf 'Month,Sales\nJan,ten\n' >bad.csv
printf '"XX"\n' >bad.SAV
printf '1,2\n2,3\n' >nums.csv
before=$(ls | sort)
# args | status (1 the output cannot be written, 2 the input is refused) | first line of stderr
while IFS='|' read -r args want_status want_first; do
  # shellcheck disable=SC2086
  run $args
  [ "$status" = "$want_status" ] || fail "corvid $args: status $status, not $want_status"
  [ "$(first_err)" = "$want_first" ] || fail "corvid $args: standard error \"$(first_err)\""
done <<'CASES'
--plot bad.SAV -o new.PLT|2|corvid: bad.SAV: invalid save file
--csv bad.csv --plot -o new.PLT|2|corvid: bad.csv: row 2, column 2: "ten" is not a number
--csv bad.csv -o new.SAV|2|corvid: bad.csv: row 2, column 2: "ten" is not a number
--plot sales.SAV -o nodir/new.PLT|1|corvid: nodir/new.PLT: can't open plot file: no such folder
--export bad.SAV -o new.svg|2|corvid: bad.SAV: invalid save file
--csv bad.csv --export -o new.png|2|corvid: bad.csv: row 2, column 2: "ten" is not a number
--export sales.SAV -o nodir/new.pdf|1|corvid: nodir/new.pdf: can't open picture file: no such folder
--csv nums.csv --type line --kind numeric --plot -o new.PLT|2|corvid: nums.csv: No data available for this type of graph...
--csv sales.csv --title 1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901 --plot -o new.PLT|2|corvid: --title is at most 120 characters, not 121: "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901"
CASES
[ "$(ls | sort | grep -v '^\(out\|err\)$')" = "$(grep -v '^\(out\|err\)$' <<<"$before")" ] ||
  fail "a failed run left a file: $(ls)"

# corvid needs nothing beside it: copied alone into another folder, it plots
# and exports every format as it does in the build tree.
mkdir lonely && cp "$BIN" lonely/corvid
lonely/corvid --plot sales.SAV -o lonely/sales.PLT 2>err || fail "corvid alone cannot --plot: $(first_err)"
for ext in svg pdf png; do
  lonely/corvid --export sales.SAV -o lonely/sales.$ext 2>err || fail "corvid alone cannot --export $ext: $(first_err)"
  "$BIN" --export sales.SAV -o lonely/beside.$ext 2>err || fail "corvid cannot --export $ext: $(first_err)"
  cmp -s lonely/sales.$ext lonely/beside.$ext || fail "corvid alone made another $ext"
done
# Nor does a picture load a library while it runs.
no_library_loaded "corvid exporting a PNG" "$BIN" --export sales.SAV -o lonely/loads.png

# --- A save file at start ---------------------------------------------------
# start_with ARGS: corvid in tmux with the arguments, up to its main screen.
start_with() {
  rm -f "$WORK/corvid.status"
  tmx kill-session -t corvid 2>/dev/null
  new_session corvid 80 25 "env TERM=$TERMTYPE '$BIN' $1; echo \$? >'$WORK/corvid.status'" &&
    wait_for "the main screen of corvid $1" main_screen_shown
}

start_with sales.SAV || finish
wait_for "set A restored" pane_has "Data set A: Number of points = 3" || finish
pane_has "Data set B: Number of points = 2" || fail "set B not restored"
pane_has "Graph type: Line Graph" || fail "the graph type not restored"
# Ready to plot: Plot in the program writes the line chart's golden too.
type_text "p"
wait_text "Enter the name of the plot file to be created [.PLT]:" || finish
type_line "inside"
wait_for "inside.PLT written" test -f "$WORK/inside.PLT" || finish
cmp -s inside.PLT "$goldens/line.plt" || fail "Plot after a start from sales.SAV differs from the golden"
type_text "qy"
wait_ended 0

# A file Xtract refuses: its message, then the state at start.
start_with bad.SAV || finish
wait_for "the refusal on the prompt row" row_is 20 "Invalid save file...press any key to continue" || finish
type_text " "
wait_for "the main menu after the refusal" pane_has "Select the type of graph to create" || finish
pane_has "Data set A: Number of points = 0" || fail "a refused file changed the state"
type_text "qy"
wait_ended 0

# A CSV file at start: the program opens with its data.
start_with "--csv sales.csv" || finish
wait_for "set A from the CSV file" pane_has "Data set A: Number of points = 3" || finish
pane_has "Graph type: Bar chart" || fail "a Text-Numeric CSV file does not start as a bar chart"
type_text "qy"
wait_ended 0

# Chart options over the state at start, shown on the main screen.
start_with "--csv sales.csv --title Quarterly --y-min 0" || finish
wait_for "the title from the command line" pane_has "Graph title: Quarterly" || finish
pane_has "Y axis minimum: 0.00" || fail "--y-min not in the state at start"
type_text "qy"
wait_ended 0
start_with "sales.SAV --x-length 7.5" || finish
wait_for "the axis length over the save file's" pane_has "X axis length: 7.50" || finish
pane_has "Data set A: Number of points = 3" || fail "the save file's sets lost under --x-length"
type_text "qy"
wait_ended 0
finish
