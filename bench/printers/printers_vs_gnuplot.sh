#!/bin/bash
# penplot --device through the 300 dpi laser's module and the 24-pin
# narrow printer's, against gnuplot's pcl5 and epson_180dpi terminals, side
# by side in one run as whole processes: the largest XY chart (five sets of
# 100 points, lines and symbols, grid, legend) from its plot file to the
# printer's bytes. Times by hyperfine (interleaved by its runs of each in
# turn, means); says for each whether penplot is at least as fast.
# Usage: bench/printers/printers_vs_gnuplot.sh [BUILD-FOLDER]   (default build)
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
sh "$ROOT/scripts/deps.sh" --bench
PENPLOT=$BUILD/penplot/penplot
for f in "$PENPLOT" "$BUILD/bench/largest_chart_files" "$BUILD/tests/printers/printer_configs"; do
  [ -x "$f" ] || { echo "no $f: build first (make)"; exit 1; }
done
WORK=$(mktemp -d /tmp/printers-gnuplot-bench-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
"$BUILD/bench/largest_chart_files" .
"$BUILD/tests/printers/printer_configs" .

# model file, its name here, gnuplot's terminal
pairs="laser2:laser-300:pcl5 dotmat2:24-pin-narrow:epson_180dpi"
missed=0
for pair in $pairs; do
  IFS=: read -r file label terminal <<<"$pair"
  cat >"$terminal.gp" <<GP
set terminal $terminal
set output 'gnuplot.$terminal'
set title "Five sets of one hundred points"
set xlabel "Time in seconds"
set ylabel "Height"
set grid
set key below horizontal
plot for [i=0:4] 'largest.dat' index i with linespoints pointtype i+4 title sprintf("Measurements of set %c", 65 + i)
GP
  ours="$PENPLOT largest.PLT --device $file.cnf --port LPT1=$file.prn"
  theirs="gnuplot $terminal.gp"
  hyperfine -N --warmup 5 --min-runs 30 --export-json "$file.json" \
    -n "penplot --device $label" "$ours" -n "gnuplot $terminal" "$theirs" >/dev/null 2>&1
  mean() { jq -r ".results[] | select(.command == \"$1\") | .mean" "$file.json"; }
  a=$(mean "penplot --device $label")
  b=$(mean "gnuplot $terminal")
  printf '%-14s penplot %6.1f ms (%s bytes), gnuplot %-12s %6.1f ms (%s bytes), ratio %.2f\n' \
    "$label" "$(awk -v m="$a" 'BEGIN { print m * 1000 }')" "$(stat -c %s "$file.prn")" "$terminal" \
    "$(awk -v m="$b" 'BEGIN { print m * 1000 }')" "$(stat -c %s "gnuplot.$terminal")" \
    "$(awk -v x="$a" -v y="$b" 'BEGIN { print x / y }')"
  awk -v x="$a" -v y="$b" 'BEGIN { exit !(x <= y) }' || missed=$((missed + 1))
done
if [ "$missed" = 0 ]; then
  echo "target met: both printers at least as fast as gnuplot"
else
  echo "target missed: $missed of the 2 printers slower than gnuplot"
  exit 1
fi
