#!/bin/bash
# penplot against gnuplot, side by side in one run, as whole processes: the
# largest XY chart (five sets of 100 points, lines and symbols, grid,
# legend) from its plot file to SVG against gnuplot's svg terminal, and to
# PNG against its pngcairo terminal, on the same data and page size. Times
# by hyperfine, peak memory by /usr/bin/time -v. Prints both tables, the
# ratios, and whether penplot is at least 5 times as fast with less memory.
# Usage: bench/penplot/penplot_vs_gnuplot.sh [BUILD-FOLDER]   (default build)
set -eu
# shellcheck source=bench/largest_chart_bench.sh
. "$(dirname "$0")/../largest_chart_bench.sh"
bench_build "$@"
bench_need "$PENPLOT" "$BUILD/bench/largest_chart_files"
bench_work penplot-bench

# The same page for both: penplot's, the drawing's box and its margin.
read -r width height < <("$PENPLOT" -v largest.PLT -o size.svg 2>&1 | sed -n 's/.*page \([0-9.]*\) x \([0-9.]*\) inches.*/\1 \2/p')
svg_w=$(awk -v w="$width" 'BEGIN { printf "%d", w * 72 + 0.5 }')
svg_h=$(awk -v h="$height" 'BEGIN { printf "%d", h * 72 + 0.5 }')
png_w=$(awk -v w="$width" 'BEGIN { printf "%d", w * 150 + 0.999 }')
png_h=$(awk -v h="$height" 'BEGIN { printf "%d", h * 150 + 0.999 }')
largest_chart_gnuplot "svg size $svg_w,$svg_h" gnuplot.svg >svg.gp
largest_chart_gnuplot "pngcairo size $png_w,$png_h" gnuplot.png >png.gp

echo "page ${width} x ${height} inches: SVG ${svg_w} x ${svg_h} pt, PNG ${png_w} x ${png_h} px at 150 dpi"
fails=0
for format in svg png; do
  ours="$PENPLOT largest.PLT -o penplot.$format"
  theirs="gnuplot $format.gp"
  hyperfine -N --warmup 5 --min-runs 30 --export-json "$format.json" \
    -n "penplot $format" "$ours" -n "gnuplot $format" "$theirs"
  ours_mean=$(hyperfine_mean "$format.json" "penplot $format")
  theirs_mean=$(hyperfine_mean "$format.json" "gnuplot $format")
  # shellcheck disable=SC2086
  ours_kb=$(peak_kib $ours)
  # shellcheck disable=SC2086
  theirs_kb=$(peak_kib $theirs)
  ratio=$(awk -v a="$theirs_mean" -v b="$ours_mean" 'BEGIN { printf "%.1f", a / b }')
  printf '%s: penplot %.1f ms, %d KiB peak; gnuplot %.1f ms, %d KiB peak; penplot %s times as fast\n' \
    "$format" "$(ms "$ours_mean")" "$ours_kb" "$(ms "$theirs_mean")" "$theirs_kb" "$ratio"
  if awk -v r="$ratio" 'BEGIN { exit !(r < 5) }'; then
    echo "  below the target of 5 times"
    fails=$((fails + 1))
  fi
  if [ "$ours_kb" -ge "$theirs_kb" ]; then
    echo "  not less peak memory than gnuplot"
    fails=$((fails + 1))
  fi
done
[ "$fails" = 0 ] && echo "targets met" || { echo "$fails target(s) missed"; exit 1; }
