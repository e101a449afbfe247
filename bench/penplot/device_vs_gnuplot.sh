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
# shellcheck source=bench/largest_chart_bench.sh
. "$(dirname "$0")/../largest_chart_bench.sh"
bench_build "$@"
MODULE=$BUILD/drivers/penplot.drv
bench_need "$PENPLOT" "$BUILD/bench/largest_chart_files" "$BUILD/bench/line_instructions" "$MODULE"
bench_work penplot-device-bench

# The flatbed plotter as install saves it: the length word, then the module
# up to its installation part (its block as it comes: 10 x 7.5 inches,
# 1016 steps an inch, COM1).
n=$(od -An -tu2 -j26 -N2 "$MODULE" | tr -d ' ')
{ printf "$(printf '\\%03o\\%03o' $((n % 256)) $((n / 256)))"; head -c "$n" "$MODULE"; } >PLOTTER.CNF
largest_chart_gnuplot hpgl gnuplot.hpgl >hpgl.gp

ours="$PENPLOT largest.PLT --device PLOTTER.CNF --port COM1=penplot.hpgl"
theirs="gnuplot hpgl.gp"
hyperfine -N --warmup 5 --min-runs 30 --export-json hpgl.json -n "penplot --device" "$ours" -n "gnuplot hpgl" "$theirs"
ours_mean=$(hyperfine_mean hpgl.json "penplot --device")
theirs_mean=$(hyperfine_mean hpgl.json "gnuplot hpgl")
# shellcheck disable=SC2086
ours_kb=$(peak_kib $ours)
# shellcheck disable=SC2086
theirs_kb=$(peak_kib $theirs)
echo "penplot sent $(stat -c %s penplot.hpgl) bytes of HP-GL, gnuplot wrote $(stat -c %s gnuplot.hpgl)"
printf 'penplot --device %.1f ms, %d KiB peak; gnuplot hpgl %.1f ms, %d KiB peak; ratio %.2f\n' \
  "$(ms "$ours_mean")" "$ours_kb" "$(ms "$theirs_mean")" "$theirs_kb" \
  "$(awk -v a="$ours_mean" -v b="$theirs_mean" 'BEGIN { print a / b }')"
"$BUILD/bench/line_instructions" PLOTTER.CNF largest.PLT
if awk -v a="$ours_mean" -v b="$theirs_mean" 'BEGIN { exit !(a <= b) }'; then
  echo "target met: no slower than gnuplot's hpgl"
else
  echo "target missed: slower than gnuplot's hpgl"
  exit 1
fi
