#!/bin/bash
# Runs every fuzz target of a fuzz build for a number of seconds each, from
# its checked-in corpus and its dictionary. New inputs are kept in the build
# folder, never in the tree; a fault leaves its input there as an artifact.
#   tests/fuzz/run_fuzzers.sh BUILD SECONDS [TARGET...]
# Prints one line a target (runs, coverage, corpus size) and exits non-zero
# when any target found a fault.
set -uo pipefail
# Absolute paths: the targets work in a directory of their own.
build=$(cd "$1" && pwd)
seconds=$2
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/tests/fuzz/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi

# The longest input each target takes: a file of its reader, a key script.
max_len() {
  case $1 in
    driver_library|load_driver) echo 16384 ;;
    config_file|run_install|install_screens) echo 8192 ;;
    xtract) echo 32768 ;;
    *) echo 4096 ;;
  esac
}

# The longest a run may take: a second, but the chart options may ask for the
# longest axis there is (32767 labels, drawn three times and read back), the
# readers of device files draw what a few bytes ask as a page-wide picture
# (a fill of 20,000 strokes from 265 bytes takes 1.7 s with the fuzz
# build's instrumentation, 24 ms without), and the targets that run module
# code start the emulator's program for each machine (corvid-emulator,
# beside them) and give a routine its time budget.
timeout_of() {
  case $1 in
    chart_options|hpgl_reader|escp_reader|pcl_reader) echo 5 ;;
    run_install|install_keys|install_screens|device_module|hpgl_stream|escp_stream|pcl_stream) echo 3 ;;
    *) echo 1 ;;
  esac
}

# The dictionary of each target's format, where it has one.
dict_of() {
  case $1 in
    data_records) echo "$here/dict/data_file.dict" ;;
    csv_import) echo "$here/dict/csv.dict" ;;
    xtract) echo "$here/dict/save_file.dict" ;;
    corvid_keys) echo "$here/dict/corvid_keys.dict" ;;
    chart_options) echo "$here/dict/chart_options.dict" ;;
    install_keys|install_screens) echo "$here/dict/install_keys.dict" ;;
    driver_library|load_driver) echo "$here/dict/driver_library.dict" ;;
    plot_file) echo "$here/dict/plot_file.dict" ;;
    hpgl_reader|escp_reader|pcl_reader) echo "$here/dict/$1.dict" ;;
    port_map) echo "$here/dict/ports.dict" ;;
  esac
}

# The targets' own files in memory, so that the writer's syncs cost nothing.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
failed=0
out="$build/fuzz-runs"
mkdir -p "$out"
# One target's run, its line of results into $out/$t/result; non-zero on a fault.
run_target() {
  local t=$1
  local exe="$build/tests/fuzz/fuzz_$t"
  local work="$out/$t/corpus"
  local artifacts="$out/$t/artifacts/"
  mkdir -p "$work" "$artifacts"
  local dict
  dict=$(dict_of "$t")
  local args=(-max_total_time="$seconds" -timeout="$(timeout_of "$t")" -rss_limit_mb=2048 -max_len="$(max_len "$t")"
              -artifact_prefix="$artifacts" -print_final_stats=1)
  [ -n "$dict" ] && args+=(-dict="$dict")
  local log="$out/$t/log"
  "$exe" "${args[@]}" "$work" "$here/corpus/$t" >"$log" 2>&1
  local status=$?
  local runs cov ft corpus
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  corpus=$(find "$work" -type f | wc -l)
  if [ $status -ne 0 ]; then
    {
      echo "fuzz $t: FAULT after ${runs:-?} runs (status $status); see $log and $artifacts"
      grep -m3 -E 'ERROR|SUMMARY|deadly|timeout' "$log" | sed 's/^/  /'
    } >"$out/$t/result"
    return 1
  fi
  echo "fuzz $t: ${runs:-?} runs in ${seconds} s, coverage ${cov:-?} edges, ${ft:-?} features, corpus $corpus" >"$out/$t/result"
}

# The targets run side by side, as many at once as there are processors (or
# FUZZ_JOBS), each on one; their lines come out in the targets' order.
jobs=${FUZZ_JOBS:-$(nproc)}
for t in "${targets[@]}"; do
  mkdir -p "$out/$t"
  rm -f "$out/$t/result"
  while [ "$(jobs -pr | wc -l)" -ge "$jobs" ]; do wait -n; done
  run_target "$t" &
done
wait
for t in "${targets[@]}"; do
  if [ -f "$out/$t/result" ]; then
    cat "$out/$t/result"
    grep -q ': FAULT after' "$out/$t/result" && failed=1
  else
    echo "fuzz $t: no result"
    failed=1
  fi
done
exit $failed
