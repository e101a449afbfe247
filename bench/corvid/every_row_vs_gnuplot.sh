#!/bin/bash
# Every row of a CSV file drawn to a PNG, corvid against gnuplot on the same
# file: 10 million rows (x, and a slow wave with noise) as one line, at the
# same picture size (corvid's 1160 x 1076 pixels at its 150 dots an inch)
# with gnuplot's png terminal (libgd); with CAIRO=1 also its pngcairo, which
# anti-aliases as penplot's cairo does but strokes all 10 million segments
# (over ten minutes here). Each program is run ROUNDS times in turn; the
# medians of wall time and the peak memory (GNU time) are printed. corvid's
# time is to be at most gnuplot's.
# Needs: gnuplot and /usr/bin/time (sh scripts/deps.sh --bench).
# Usage: bench/corvid/every_row_vs_gnuplot.sh [BUILD-FOLDER [ROWS [ROUNDS]]]
#        (default build, 10000000, 3)
set -eu
build=$(realpath "${1:-build}")
rows=${2:-10000000}
rounds=${3:-3}
corvid=$build/corvid/corvid
[ -x "$corvid" ] || { echo "no $corvid: build first (make)"; exit 2; }
command -v gnuplot >/dev/null || { echo "no gnuplot: run sh scripts/deps.sh --bench as root"; exit 2; }
[ -x /usr/bin/time ] || { echo "no /usr/bin/time: run sh scripts/deps.sh --bench as root"; exit 2; }
work=$(mktemp -d /tmp/every-row-bench-XXXXXX)
[ -n "${KEEP_BENCH:-}" ] || trap 'rm -rf "$work"' EXIT
cd "$work"

awk -v n="$rows" 'BEGIN { srand(1); print "x,value"
  for (i = 0; i < n; i++) printf "%d,%.3f\n", i, sin(i / 200000) * 50 + (rand() - 0.5) * 20 }' >rows.csv
terminals=(png)
[ -n "${CAIRO:-}" ] && terminals+=(pngcairo)
for t in "${terminals[@]}"; do
  printf "set terminal %s size 1160,1076\nset output 'gnuplot_%s.png'\nset datafile separator ','\n%s\n" \
    "$t" "$t" "plot 'rows.csv' skip 1 using 1:2 with lines title 'value'" >"$t.gp"
  : >"gnuplot_$t.times"
done

: >corvid.times
for ((r = 0; r < rounds; r++)); do
  /usr/bin/time -f '%e %M' -a -o corvid.times "$corvid" --csv rows.csv --draw A=lines --export -o corvid.png
  for t in "${terminals[@]}"; do /usr/bin/time -f '%e %M' -a -o "gnuplot_$t.times" gnuplot "$t.gp"; done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf '%-16s %10s %10s %12s\n' program rows seconds peak_KiB
for p in corvid "${terminals[@]/#/gnuplot_}"; do
  printf '%-16s %10d %10s %12s\n' "$p" "$rows" "$(cut -d' ' -f1 "$p.times" | median)" "$(cut -d' ' -f2 "$p.times" | median)"
done
file corvid.png gnuplot_*.png | sed 's/^/# /'
