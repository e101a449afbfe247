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

# same CHART PLOTFILE CORVID-ARGS...: both pictures of the chart, each format.
same() {
  local chart=$1 plot=$2 ext
  shift 2
  for ext in svg pdf png; do
    "$BIN" "$@" --export --dpi 100 -o "$chart.corvid.$ext" 2>err ||
      { fail "$chart: corvid --export to $ext: $(cat err)"; continue; }
    [ ! -s err ] || fail "$chart: corvid --export said: $(cat err)"
    "$PENPLOT" "$plot" --dpi 100 -o "$chart.penplot.$ext" 2>err || { fail "$chart: penplot to $ext: $(cat err)"; continue; }
    cmp -s "$chart.corvid.$ext" "$chart.penplot.$ext" || fail "$chart: corvid's $ext is not penplot's"
  done
}

# The sets of chart_types_test.sh: A is Jan 4, Feb 7, Mar 5; B is Feb 6, Apr 3.
printf 'Jan,4,\r\nFeb,7,6\r\nMar,5\r\nApr,,3\r\n' >sales.csv
# B's line breaks at its missing Mar, as corvid --plot draws it. Their
# goldens are the screens' charts; a CSV file's chart has them with the
# report's axes turned off.
screen_axes=(--no-zero --no-round-ends --no-thinning --y-digits 2)
for type in bar stacked line_gaps pie; do
  same "$type" "$goldens/$type.plt" --csv sales.csv --type "${type%_gaps}" "${screen_axes[@]}"
done

# Values of seven digits: the plot file rounds the XY chart's every point.
awk 'BEGIN { print "x,Rise,Fall"; for (i = 0; i < 40; i++) printf "%.7f,%.7f,%.7f\n", i / 7, sin(i / 3) * 3.3333333, i * i / 9 }' >xy.csv
"$BIN" --csv xy.csv -o xy.SAV && "$BIN" --plot xy.SAV -o xy.PLT || { fail "xy.csv to a plot file"; finish; }
grep -q '^PA [0-9-]*\.[0-9][0-9][0-9] ' xy.PLT || fail "xy.PLT holds no point in thousandths"
same xy xy.PLT xy.SAV
finish
