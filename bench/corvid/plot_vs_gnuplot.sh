#!/bin/bash
# Whole processes, side by side in one run: corvid --plot of the largest XY
# chart (five sets of 100 points, lines and symbols, a grid both ways, legend
# titles, from its save file) against gnuplot's hpgl terminal drawing the
# same data, timed with hyperfine; peak memory from GNU time. Then where
# corvid's time goes: the process alone (--version), the drawing into
# /dev/null (no file to replace, no sync), and the plot file on the disk.
# Needs: sh scripts/deps.sh --bench (hyperfine, gnuplot-nox, time).
# Usage: bench/corvid/plot_vs_gnuplot.sh [build folder]   (default: build)
set -eu
build=${1:-build}
corvid=$(realpath "$build/corvid/corvid")
for tool in hyperfine gnuplot /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run sh scripts/deps.sh --bench as root"; exit 2; }
done
work=$(mktemp -d /tmp/corvid-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The chart of bench/corvid/largest_xy_chart.h, as a CSV file with a header
# for the legend titles, made into a save file by corvid itself; the titles
# and the grid go into the save file's first two lines.
awk 'BEGIN {
  printf "x"; for (s = 0; s < 5; s++) printf ",Measurements of set %c", 65 + s; print ""
  for (i = 0; i < 100; i++) {
    printf "%.6g", i * 0.5
    for (s = 0; s < 5; s++) printf ",%.6g", 50 * sin(i * 0.11 + s) + 20 * s
    print ""
  }
}' >largest.csv
"$corvid" --csv largest.csv --type xy -o largest.SAV
sed -i '1s/.*/"DS" "Five sets of one hundred points" "Time in seconds" "Height" "set1.sym"\r/; 2s/.*/0 2\r/' largest.SAV
"$corvid" --plot largest.SAV -o check.PLT
echo "plot file: $(wc -l <check.PLT) lines, $(wc -c <check.PLT) bytes"

cat >hpgl.gp <<'GP'
set terminal hpgl
set output 'gnuplot.hpgl'
set datafile separator ','
set key autotitle columnhead
set title 'Five sets of one hundred points'
set xlabel 'Time in seconds'
set ylabel 'Height'
set grid xtics ytics
plot for [i=2:6] 'largest.csv' using 1:i with linespoints
GP

echo
echo "== corvid --plot against gnuplot's hpgl terminal"
hyperfine -N --warmup 5 --min-runs 50 --export-json times.json \
  -n "corvid --plot" "$corvid --plot largest.SAV -o corvid.PLT" \
  -n "gnuplot hpgl" "gnuplot hpgl.gp"

echo
echo "== where corvid's time goes"
hyperfine -N --warmup 5 --min-runs 100 \
  -n "process only (--version)" "$corvid --version" \
  -n "drawing, into /dev/null" "$corvid --plot largest.SAV -o /dev/null" \
  -n "drawing, the file replaced and synced" "$corvid --plot largest.SAV -o corvid.PLT"
echo "shared libraries corvid loads: $(ldd "$corvid" | wc -l)"

peak_kb() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'; }
echo
echo "== peak memory (maximum resident set size)"
corvid_kb=$(peak_kb "$corvid" --plot largest.SAV -o corvid.PLT)
gnuplot_kb=$(peak_kb gnuplot hpgl.gp)
echo "corvid --plot: $corvid_kb KB"
echo "gnuplot hpgl:  $gnuplot_kb KB"

echo
awk -v c="$corvid_kb" -v g="$gnuplot_kb" 'BEGIN { printf "memory: corvid uses %.2f of gnuplot'"'"'s peak\n", c / g }'
# The ratio of the mean times, from hyperfine's own record.
awk '/"command"/ {name = $0} /"mean"/ {gsub(/[^0-9.e-]/, "", $2); if (name ~ /corvid/) c = $2; else g = $2}
     END { printf "time: corvid --plot is %.1f times as fast as gnuplot hpgl (%.2f ms against %.2f ms)\n", g / c, c * 1000, g * 1000 }' \
  FS=': ' times.json
