#!/bin/bash
# corvid --csv on files far beyond a chart: 1, 3 and 10 million rows of a
# wide table (two value columns) and of a long table (five series), each
# drawn whole into one plot file. Wall time and peak memory from GNU time;
# the memory grows with the rows kept (16 bytes a point), not with the
# file's bytes.
# Needs: /usr/bin/time (sh scripts/deps.sh --bench).
# Usage: bench/corvid/csv_stream_bench.sh [build folder]   (default: build)
set -eu
build=${1:-build}
corvid=$(realpath "$build/corvid/corvid")
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time: run sh scripts/deps.sh --bench as root"; exit 2; }
work=$(mktemp -d /tmp/corvid-csv-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '%-8s %-6s %10s %9s %10s\n' rows shape MB seconds peak_KiB
for rows in 1000000 3000000 10000000; do
  awk -v n="$rows" 'BEGIN { print "x,y,z"; for (i = 0; i < n; i++) printf "%d,%.1f,%d\n", i, (i % 977) * 0.5, i % 13 }' >wide.csv
  awk -v n="$rows" 'BEGIN { print "name,date,value"
    for (i = 0; i < n; i++) printf "S%d,%d-%02d-%02d,%.2f\n", i % 5, 1900 + int(i / 5 / 336), int(i / 5 / 28) % 12 + 1, int(i / 5) % 28 + 1, (i % 997) * 0.1 }' >long.csv
  for shape in wide long; do
    args=(--csv "$shape.csv" --plot -o out.PLT)
    [ "$shape" = long ] && args+=(--series name --x date --y value)
    /usr/bin/time -f '%e %M' -o time.txt "$corvid" "${args[@]}" 2>/dev/null
    read -r seconds peak <time.txt
    printf '%-8s %-6s %10d %9s %10s\n' "$rows" "$shape" $(($(stat -c %s "$shape.csv") / 1000000)) "$seconds" "$peak"
  done
done
