#!/bin/bash
# The host's instructions that penplot --device spends, in its own process
# and in corvid-emulator, the process that runs the module, for the sample pen plotter (HP-GL), the
# 300 dpi laser and the 24-pin printer, each plotting the largest XY chart;
# gnuplot's for the same data through its hpgl, pcl5 and epson_180dpi
# terminals beside them. Counted by callgrind (Ir). The emulator's process
# may write no file (it runs with a file size limit of 0), so callgrind
# dumps its counts every so many blocks into FIFOs that this script reads;
# the last blocks before the process is ended, under one dump's worth, are
# not counted.
# Usage: bench/printers/emulator_instructions.sh [BUILD-FOLDER]   (default build)
set -eu
# shellcheck source=bench/largest_chart_bench.sh
. "$(dirname "$0")/../largest_chart_bench.sh"
bench_build "$@"
command -v valgrind >/dev/null || { echo "no valgrind"; exit 1; }
bench_need "$PENPLOT" "$BUILD/drivers/corvid-emulator" "$BUILD/bench/largest_chart_files" \
  "$BUILD/tests/printers/printer_configs" "$BUILD/drivers/penplot.drv"
bench_work emulator-instructions
reader=0
trap '[ "$reader" = 0 ] || kill -- -"$reader" 2>/dev/null; rm -rf "$WORK"' EXIT
"$BUILD/tests/printers/printer_configs" .
# The sample pen plotter as install saves it: the length word, then the
# module up to its installation part.
n=$(od -An -tu2 -j26 -N2 "$BUILD/drivers/penplot.drv" | tr -d ' ')
# shellcheck disable=SC2059  # the length word's two bytes, as octal escapes
{ printf "$(printf '\\%03o\\%03o' $((n % 256)) $((n / 256)))"; head -c "$n" "$BUILD/drivers/penplot.drv"; } >PLOTTER.CNF

# penplot beside a corvid-emulator that runs the real one under callgrind.
DUMPS=4000
mkdir bin dumps
cp "$PENPLOT" bin/
cat >bin/corvid-emulator <<SH
#!/bin/sh
exec $(command -v valgrind) --tool=callgrind --dump-every-bb=2000000 --dump-instr=no \
  --callgrind-out-file=$WORK/dumps/out $BUILD/drivers/corvid-emulator "\$@" 2>/dev/null
SH
chmod +x bin/corvid-emulator

emulator_ir() {  # CONFIG PORT
  rm -f dumps/*
  for i in $(seq 1 $DUMPS); do mkfifo "dumps/out.$i"; done
  setsid bash -c "for i in \$(seq 1 $DUMPS); do grep '^summary:' dumps/out.\$i; done >sums" &
  reader=$!
  valgrind --tool=callgrind --callgrind-out-file=penplot.cg ./bin/penplot largest.PLT --device "$1" \
    --port "$2=device.out" 2>/dev/null
  sleep 1
  kill -- -"$reader" 2>/dev/null || true
  reader=0
  awk '{ s += $2; n++ } END { if (n >= dumps) print "too many dumps" > "/dev/stderr"; printf "%.0f", s }' \
    dumps="$DUMPS" sums
}
own_ir() { awk '/^summary:/ { printf "%.0f", $2 }' "$1"; }
gnuplot_ir() {  # TERMINAL
  largest_chart_gnuplot "$1" "gnuplot.$1" >"$1.gp"
  valgrind --tool=callgrind --callgrind-out-file=gnuplot.cg gnuplot "$1.gp" 2>/dev/null
  own_ir gnuplot.cg
}

printf '%-14s %14s %14s %14s\n' device "penplot Ir" "emulator Ir" "gnuplot Ir"
for row in "HP-GL:PLOTTER.CNF:COM1:hpgl" "300-dpi-laser:laser2.cnf:LPT1:pcl5" "24-pin:dotmat2.cnf:LPT1:epson_180dpi"; do
  IFS=: read -r label config port terminal <<<"$row"
  emulator=$(emulator_ir "$config" "$port")
  printf '%-14s %14s %14s %14s\n' "$label" "$(own_ir penplot.cg)" "$emulator" "$(gnuplot_ir "$terminal")"
done
