#!/bin/bash
# corvid --export against penplot, as whole programs: the picture corvid
# draws straight from its data is, byte for byte, the one penplot draws from
# the plot file of the same chart, in SVG, PDF and PNG. The golden plot files
# of the chart types, and an XY chart whose numbers fall between the plot
# file's thousandths, so the rounding shows.
# Usage: penplot_export_test.sh <path-to-corvid> <path-to-penplot>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
[ -x "${2:-}" ] || { echo "FAIL: no penplot at ${2:-(not given)}"; exit 1; }
PENPLOT=$(realpath "$2")
goldens=$FIXTURES/chart_types
cd "$WORK" || exit 1

# same CHART PLOTFILE CORVID-ARGS...: both pictures of the chart, each format,
# with the picture options of both programs in the array picture.
picture=()
same() {
  local chart=$1 plot=$2 ext
  shift 2
  for ext in svg pdf png; do
    "$BIN" "$@" --export --dpi 100 "${picture[@]}" -o "$chart.corvid.$ext" 2>err ||
      { fail "$chart: corvid --export to $ext: $(cat err)"; continue; }
    [ ! -s err ] || fail "$chart: corvid --export said: $(cat err)"
    "$PENPLOT" "$plot" --dpi 100 "${picture[@]}" -o "$chart.penplot.$ext" 2>err ||
      { fail "$chart: penplot to $ext: $(cat err)"; continue; }
    cmp -s "$chart.corvid.$ext" "$chart.penplot.$ext" || fail "$chart: corvid's $ext is not penplot's"
  done
}

# The sets of chart_types_test.sh: A is Jan 4, Feb 7, Mar 5; B is Feb 6, Apr 3.
printf 'Jan,4,\r\nFeb,7,6\r\nMar,5\r\nApr,,3\r\n' >sales.csv
# B's line breaks at its missing Mar, as corvid --plot draws it.
for type in bar stacked line_gaps pie; do
  same "$type" "$goldens/$type.plt" --csv sales.csv --type "${type%_gaps}"
done

# Values of seven digits: the plot file rounds the XY chart's every point.
awk 'BEGIN { print "x,Rise,Fall"; for (i = 0; i < 40; i++) printf "%.7f,%.7f,%.7f\n", i / 7, sin(i / 3) * 3.3333333, i * i / 9 }' >xy.csv
"$BIN" --csv xy.csv -o xy.SAV && "$BIN" --plot xy.SAV -o xy.PLT || { fail "xy.csv to a plot file"; finish; }
grep -q '^PA [0-9-]*\.[0-9][0-9][0-9] ' xy.PLT || fail "xy.PLT holds no point in thousandths"
same xy xy.PLT xy.SAV

# A chart for a document: a page of 6 x 4 inches, proportional lettering,
# the same from both programs, and its title, labels and legend as text a
# reader finds.
"$BIN" --csv sales.csv --title "Sales by month" --legend A=North --plot -o titled.PLT || fail "titled.PLT"
picture=(--size 6x4 --lettering proportional)
same titled titled.PLT --csv sales.csv --title "Sales by month" --legend A=North
[ "$(identify -format '%w x %h' titled.corvid.png)" = "600 x 400" ] || fail "--size 6x4 at 100 dpi is not 600 x 400"
found=$(pdftotext titled.corvid.pdf -)
for text in "Sales by month" Jan Apr North; do
  grep -qx "$text" <<<"$found" || fail "pdftotext did not find '$text' in the chart: $found"
done
grep -q '>Sales by month</text>' titled.corvid.svg || fail "the SVG does not hold the title as text"
finish
