#!/bin/bash
# Whole processes, side by side in one run: corvid --plot of the largest XY
# chart (five sets of 100 points, lines and symbols, a grid both ways, legend
# titles, from its save file) against gnuplot's hpgl terminal drawing the
# same data, and corvid --export of it to SVG and to PNG against gnuplot's
# svg and pngcairo terminals on pages of the same size, timed with
# hyperfine; peak memory from GNU time. Then where corvid's time goes: the
# process alone (--version), the drawing into /dev/null (no file to replace,
# no sync), the file on the disk, and the libraries loaded.
# Needs: sh scripts/deps.sh --bench (hyperfine, gnuplot-nox, time).
# Usage: bench/corvid/plot_vs_gnuplot.sh [build folder]   (default: build)
set -eu
build=${1:-build}
corvid=$(realpath "$build/corvid/corvid")
penplot=$(realpath "$build/penplot/penplot")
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

# gnuplot_script TERMINAL OUTPUT: the same chart for one of gnuplot's terminals.
gnuplot_script() {
  cat <<GP
set terminal $1
set output '$2'
set datafile separator ','
set key autotitle columnhead
set title 'Five sets of one hundred points'
set xlabel 'Time in seconds'
set ylabel 'Height'
set grid xtics ytics
plot for [i=2:6] 'largest.csv' using 1:i with linespoints
GP
}
# corvid's pictures give gnuplot its page: the SVG's size in points, the PNG's in pixels.
"$corvid" --export largest.SAV -o check.svg
"$corvid" --export largest.SAV -o check.png
svg_size=$(sed -n 's/.*<svg[^>]* width="\([0-9]*\)[0-9.]*pt" height="\([0-9]*\)[0-9.]*pt".*/\1,\2/p' check.svg)
png_size=$(od -An -tu1 -j16 -N8 check.png |
  awk '{ printf "%d,%d", $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
echo "pictures: SVG $svg_size points, $(wc -c <check.svg) bytes; PNG $png_size pixels at 150 dpi, $(wc -c <check.png) bytes"
gnuplot_script hpgl gnuplot.hpgl >hpgl.gp
gnuplot_script "svg size $svg_size" gnuplot.svg >svg.gp
gnuplot_script "pngcairo size $png_size" gnuplot.png >png.gp

peak_kb() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'; }
# The mean times of hyperfine's record, in the order run: "corvid gnuplot".
means() { awk -F': ' '/"mean"/ {gsub(/[^0-9.e-]/, "", $2); printf "%s ", $2} END { print "" }' "$1"; }
# compare WHAT CORVID-ARGS GNUPLOT-SCRIPT: the two timed, then their peak memory and the ratios.
summary=()
compare() {
  local what=$1 args=$2 script=$3 c g ck gk
  echo
  echo "== corvid $what against gnuplot's ${script%.gp} terminal"
  # shellcheck disable=SC2086
  hyperfine -N --warmup 5 --min-runs 50 --export-json "$script.json" \
    -n "corvid $what" "$corvid $args" -n "gnuplot ${script%.gp}" "gnuplot $script"
  read -r c g < <(means "$script.json")
  # shellcheck disable=SC2086
  ck=$(peak_kb "$corvid" $args)
  gk=$(peak_kb gnuplot "$script")
  summary+=("$(awk -v w="$what" -v s="${script%.gp}" -v c="$c" -v g="$g" -v ck="$ck" -v gk="$gk" 'BEGIN {
    printf "corvid %-14s %6.2f ms, %6d KB | gnuplot %-8s %7.2f ms, %6d KB | %5.1f times as fast, %.2f of the memory",
      w, c * 1000, ck, s, g * 1000, gk, g / c, ck / gk }')")
}
compare "--plot" "--plot largest.SAV -o corvid.PLT" hpgl.gp
compare "--export svg" "--export largest.SAV -o corvid.svg" svg.gp
compare "--export png" "--export largest.SAV -o corvid.png" png.gp

echo
echo "== where corvid's time goes"
printf '1,1\n' >one.csv
"$corvid" --csv one.csv -o one.SAV
hyperfine -N --warmup 5 --min-runs 100 \
  -n "process only (--version)" "$corvid --version" \
  -n "plot: drawn into /dev/null" "$corvid --plot largest.SAV -o /dev/null" \
  -n "plot: the file replaced and synced" "$corvid --plot largest.SAV -o corvid.PLT" \
  -n "export svg of a one-point chart: start, font, writer" "$corvid --export one.SAV -o one.svg" \
  -n "export svg: the file replaced and synced" "$corvid --export largest.SAV -o corvid.svg" \
  -n "export png: the file replaced and synced" "$corvid --export largest.SAV -o corvid.png" \
  -n "penplot of the plot file to svg" "$penplot check.PLT -o penplot.svg" \
  -n "penplot of the plot file to png" "$penplot check.PLT -o penplot.png"
echo "shared libraries corvid loads: $(ldd "$corvid" | wc -l)"
LD_DEBUG=statistics "$corvid" --version 2>&1 >/dev/null | sed -n 's/^ *[0-9]*: *//p' | grep -E "total startup time|relocation processing" || true

echo
echo "== summary (mean time, peak memory)"
printf '%s\n' "${summary[@]}"
