# shellcheck shell=bash
# What the benchmarks of penplot on the largest XY chart share, sourced by
# them (bash): the build they time, their work folder with the chart's
# files, gnuplot's script for the same chart, and the figures they print.

# bench_build [BUILD-FOLDER]: ROOT, BUILD (ROOT/build unless given) and
# PENPLOT set; the benchmarks' packages checked.
# shellcheck disable=SC2034  # the benchmarks' own variables
bench_build() {
  ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  BUILD=$(cd "${1:-$ROOT/build}" && pwd)
  sh "$ROOT/scripts/deps.sh" --bench
  PENPLOT=$BUILD/penplot/penplot
}

# bench_need FILE...: stops the benchmark unless each was built.
bench_need() {
  local f
  for f in "$@"; do
    [ -e "$f" ] || { echo "no $f: build first (make)"; exit 1; }
  done
}

# bench_work NAME: WORK, a folder /tmp/NAME-XXXXXX removed at the end, made
# the current one, with the largest chart's plot file and data in it
# (largest.PLT, largest.dat).
bench_work() {
  WORK=$(mktemp -d "/tmp/$1-XXXXXX")
  trap 'rm -rf "$WORK"' EXIT
  cd "$WORK" || exit 1
  "$BUILD/bench/largest_chart_files" .
}

# largest_chart_gnuplot TERMINAL OUTPUT: gnuplot's script drawing the
# largest chart with `set terminal TERMINAL` into the file OUTPUT.
largest_chart_gnuplot() {
  cat <<GP
set terminal $1
set output '$2'
set title "Five sets of one hundred points"
set xlabel "Time in seconds"
set ylabel "Height"
set grid
set key below horizontal
plot for [i=0:4] 'largest.dat' index i with linespoints pointtype i+4 title sprintf("Measurements of set %c", 65 + i)
GP
}

# hyperfine_mean JSON NAME: the mean seconds of the command NAME in
# hyperfine's JSON export.
hyperfine_mean() {
  jq -r ".results[] | select(.command == \"$2\") | .mean" "$1"
}

# peak_kib COMMAND...: the command's peak resident memory in KiB.
peak_kib() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
}

# ms SECONDS: in milliseconds.
ms() {
  awk -v m="$1" 'BEGIN { print m * 1000 }'
}
