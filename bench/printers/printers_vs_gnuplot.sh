#!/bin/bash
# penplot --device through the 300 dpi laser's module and the 24-pin
# narrow printer's, against gnuplot's pcl5 and epson_180dpi terminals, side
# by side in one run as whole processes: the largest XY chart (five sets of
# 100 points, lines and symbols, grid, legend) from its plot file to the
# printer's bytes. Times by hyperfine (interleaved by its runs of each in
# turn, means); says for each whether penplot is at least as fast.
# Usage: bench/printers/printers_vs_gnuplot.sh [BUILD-FOLDER]   (default build)
set -eu
# shellcheck source=bench/largest_chart_bench.sh
. "$(dirname "$0")/../largest_chart_bench.sh"
bench_build "$@"
bench_need "$PENPLOT" "$BUILD/bench/largest_chart_files" "$BUILD/tests/printers/printer_configs"
bench_work printers-gnuplot-bench
"$BUILD/tests/printers/printer_configs" .

# model file, its name here, gnuplot's terminal
pairs="laser2:laser-300:pcl5 dotmat2:24-pin-narrow:epson_180dpi"
missed=0
for pair in $pairs; do
  IFS=: read -r file label terminal <<<"$pair"
  largest_chart_gnuplot "$terminal" "gnuplot.$terminal" >"$terminal.gp"
  ours="$PENPLOT largest.PLT --device $file.cnf --port LPT1=$file.prn"
  theirs="gnuplot $terminal.gp"
  hyperfine -N --warmup 5 --min-runs 30 --export-json "$file.json" \
    -n "penplot --device $label" "$ours" -n "gnuplot $terminal" "$theirs" >/dev/null 2>&1
  a=$(hyperfine_mean "$file.json" "penplot --device $label")
  b=$(hyperfine_mean "$file.json" "gnuplot $terminal")
  printf '%-14s penplot %6.1f ms (%s bytes), gnuplot %-12s %6.1f ms (%s bytes), ratio %.2f\n' \
    "$label" "$(ms "$a")" "$(stat -c %s "$file.prn")" "$terminal" \
    "$(ms "$b")" "$(stat -c %s "gnuplot.$terminal")" \
    "$(awk -v x="$a" -v y="$b" 'BEGIN { print x / y }')"
  awk -v x="$a" -v y="$b" 'BEGIN { exit !(x <= y) }' || missed=$((missed + 1))
done
if [ "$missed" = 0 ]; then
  echo "target met: both printers at least as fast as gnuplot"
else
  echo "target missed: $missed of the 2 printers slower than gnuplot"
  exit 1
fi
