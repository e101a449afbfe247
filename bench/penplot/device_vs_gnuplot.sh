#!/bin/bash
# penplot --device against gnuplot's hpgl terminal, side by side in one run,
# as whole processes: the largest XY chart (five sets of 100 points, lines
# and symbols, grid, legend) from its plot file through the sample pen
# plotter's module (run in the emulator) to an HP-GL file, against gnuplot
# drawing the same data with its hpgl terminal. Times by hyperfine, peak
# memory by /usr/bin/time -v; then the emulated instructions a line call
# takes. Prints whether penplot is at least as fast as gnuplot.
# Usage: bench/penplot/device_vs_gnuplot.sh [BUILD-FOLDER]   (default build)
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
sh "$ROOT/scripts/deps.sh" --bench
PENPLOT=$BUILD/penplot/penplot
MODULE=$BUILD/drivers/penplot.drv
for f in "$PENPLOT" "$BUILD/bench/largest_chart_files" "$BUILD/bench/line_instructions" "$MODULE"; do
  [ -e "$f" ] || { echo "no $f: build first (make)"; exit 1; }
done
WORK=$(mktemp -d /tmp/penplot-device-bench-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
"$BUILD/bench/largest_chart_files" .

# The flatbed plotter as install saves it: the length word, then the module
# up to its installation part (its block as it comes: 10 x 7.5 inches,
# 1016 steps an inch, COM1).
n=$(od -An -tu2 -j26 -N2 "$MODULE" | tr -d ' ')
{ printf "$(printf '\\%03o\\%03o' $((n % 256)) $((n / 256)))"; head -c "$n" "$MODULE"; } >PLOTTER.CNF
cat >hpgl.gp <<GP
set terminal hpgl
set output 'gnuplot.hpgl'
set title "Five sets of one hundred points"
set xlabel "Time in seconds"
set ylabel "Height"
set grid
set key below horizontal
plot for [i=0:4] 'largest.dat' index i with linespoints pointtype i+4 title sprintf("Measurements of set %c", 65 + i)
GP

ours="$PENPLOT largest.PLT --device PLOTTER.CNF --port COM1=penplot.hpgl"
theirs="gnuplot hpgl.gp"
hyperfine -N --warmup 5 --min-runs 30 --export-json hpgl.json -n "penplot --device" "$ours" -n "gnuplot hpgl" "$theirs"
mean() { jq -r ".results[] | select(.command == \"$1\") | .mean" hpgl.json; }
peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'; }
ours_mean=$(mean "penplot --device")
theirs_mean=$(mean "gnuplot hpgl")
# shellcheck disable=SC2086
ours_kb=$(peak $ours)
# shellcheck disable=SC2086
theirs_kb=$(peak $theirs)
echo "penplot sent $(stat -c %s penplot.hpgl) bytes of HP-GL, gnuplot wrote $(stat -c %s gnuplot.hpgl)"
printf 'penplot --device %.1f ms, %d KiB peak; gnuplot hpgl %.1f ms, %d KiB peak; ratio %.2f\n' \
  "$(awk -v m="$ours_mean" 'BEGIN { print m * 1000 }')" "$ours_kb" \
  "$(awk -v m="$theirs_mean" 'BEGIN { print m * 1000 }')" "$theirs_kb" \
  "$(awk -v a="$ours_mean" -v b="$theirs_mean" 'BEGIN { print a / b }')"
"$BUILD/bench/line_instructions" PLOTTER.CNF largest.PLT
if awk -v a="$ours_mean" -v b="$theirs_mean" 'BEGIN { exit !(a <= b) }'; then
  echo "target met: no slower than gnuplot's hpgl"
else
  echo "target missed: slower than gnuplot's hpgl"
  exit 1
fi
