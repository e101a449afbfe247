#!/bin/bash
# penplot against gnuplot, side by side in one run, as whole processes: the
# largest XY chart (five sets of 100 points, lines and symbols, grid,
# legend) from its plot file to SVG against gnuplot's svg terminal, and to
# PNG against its pngcairo terminal, on the same data and page size. Times
# by hyperfine, peak memory by /usr/bin/time -v. Prints both tables, the
# ratios, and whether penplot is at least 5 times as fast with less memory.
# Usage: bench/penplot/penplot_vs_gnuplot.sh [BUILD-FOLDER]   (default build)
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
sh "$ROOT/scripts/deps.sh" --bench
PENPLOT=$BUILD/penplot/penplot
for f in "$PENPLOT" "$BUILD/bench/largest_chart_files"; do
  [ -x "$f" ] || { echo "no $f: build first (make)"; exit 1; }
done
WORK=$(mktemp -d /tmp/penplot-bench-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
"$BUILD/bench/largest_chart_files" .

# The same page for both: penplot's, the drawing's box and its margin.
read -r width height < <("$PENPLOT" -v largest.PLT -o size.svg 2>&1 | sed -n 's/.*page \([0-9.]*\) x \([0-9.]*\) inches.*/\1 \2/p')
svg_w=$(awk -v w="$width" 'BEGIN { printf "%d", w * 72 + 0.5 }')
svg_h=$(awk -v h="$height" 'BEGIN { printf "%d", h * 72 + 0.5 }')
png_w=$(awk -v w="$width" 'BEGIN { printf "%d", w * 150 + 0.999 }')
png_h=$(awk -v h="$height" 'BEGIN { printf "%d", h * 150 + 0.999 }')
chart() {  # chart TERMINAL SIZE OUTPUT: gnuplot's script for the chart
  cat <<GP
set terminal $1 size $2
set output '$3'
set title "Five sets of one hundred points"
set xlabel "Time in seconds"
set ylabel "Height"
set grid
set key below horizontal
plot for [i=0:4] 'largest.dat' index i with linespoints pointtype i+4 title sprintf("Measurements of set %c", 65 + i)
GP
}
chart svg "$svg_w,$svg_h" gnuplot.svg >svg.gp
chart pngcairo "$png_w,$png_h" gnuplot.png >png.gp

echo "page ${width} x ${height} inches: SVG ${svg_w} x ${svg_h} pt, PNG ${png_w} x ${png_h} px at 150 dpi"
fails=0
for format in svg png; do
  ours="$PENPLOT largest.PLT -o penplot.$format"
  theirs="gnuplot $format.gp"
  hyperfine -N --warmup 5 --min-runs 30 --export-json "$format.json" \
    -n "penplot $format" "$ours" -n "gnuplot $format" "$theirs"
  mean() { jq -r ".results[] | select(.command == \"$1\") | .mean" "$format.json"; }
  peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'; }
  ours_mean=$(mean "penplot $format")
  theirs_mean=$(mean "gnuplot $format")
  # shellcheck disable=SC2086
  ours_kb=$(peak $ours)
  # shellcheck disable=SC2086
  theirs_kb=$(peak $theirs)
  ratio=$(awk -v a="$theirs_mean" -v b="$ours_mean" 'BEGIN { printf "%.1f", a / b }')
  printf '%s: penplot %.1f ms, %d KiB peak; gnuplot %.1f ms, %d KiB peak; penplot %s times as fast\n' \
    "$format" "$(awk -v m="$ours_mean" 'BEGIN { print m * 1000 }')" "$ours_kb" \
    "$(awk -v m="$theirs_mean" 'BEGIN { print m * 1000 }')" "$theirs_kb" "$ratio"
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
