#!/bin/bash
# Each printer model's page of the largest XY chart as a whole process,
# penplot --device through the model's module to a file, beside penplot's
# own PNG of the same plot at the model's resolution; times by hyperfine.
# Then the entries' instructions for a page (printer_entry_costs). Says
# whether the 300 dpi models' letter, legal and A4 pages take at most a
# second (the wide-format roll's 46 x 34 inch page is shown, not held to it).
# Usage: bench/printers/printer_pages.sh [BUILD-FOLDER]   (default build)
set -eu
# shellcheck source=bench/largest_chart_bench.sh
. "$(dirname "$0")/../largest_chart_bench.sh"
bench_build "$@"
bench_need "$PENPLOT" "$BUILD/bench/largest_chart_files" "$BUILD/tests/printers/printer_configs" \
  "$BUILD/bench/printer_entry_costs"
bench_work printer-bench
"$BUILD/tests/printers/printer_configs" .

# model file, the name it goes by, its dots per inch (the larger of its two)
models="dotmat0:9-pin-narrow:120 dotmat1:9-pin-wide:120 dotmat2:24-pin-narrow:180
dotmat3:24-pin-wide:180 dotmat4:9-pin-double:240 dotmat5:24-pin-360:360
inkjet0:inkjet-150:150 inkjet1:inkjet-300:300 inkjet2:colour-4:180 inkjet3:colour-6:180
inkjet4:portable-180:180 inkjet5:wide-36in:300 laser0:laser-75:75 laser1:laser-150:150
laser2:laser-300:300 laser3:legal-300:300 laser4:led-300:300 laser5:a4-300:300"

mean() {  # mean seconds of hyperfine's JSON export
  sed -n 's/.*"mean": *\([0-9.e+-]*\).*/\1/p' "$1" | head -1
}
printf '%-16s %5s %10s %10s %9s %10s\n' model dpi device_s png_s ratio bytes
slow=0
for entry in $models; do
  IFS=: read -r file label dpi <<<"$entry"
  hyperfine -N -w 1 -r 5 --export-json dev.json \
    "$PENPLOT largest.PLT --device $file.cnf --port LPT1=$file.prn" >/dev/null 2>&1
  hyperfine -N -w 1 -r 5 --export-json png.json \
    "$PENPLOT largest.PLT -c $file.cnf -d $dpi -o $file.png" >/dev/null 2>&1
  d=$(mean dev.json)
  p=$(mean png.json)
  printf '%-16s %5s %10.3f %10.3f %9.1f %10s\n' "$label" "$dpi" "$d" "$p" \
    "$(awk -v d="$d" -v p="$p" 'BEGIN { print d / p }')" "$(stat -c %s "$file.prn")"
  if [ "$dpi" = 300 ] && [ "$file" != inkjet5 ] && awk -v d="$d" 'BEGIN { exit !(d > 1.0) }'; then
    slow=$((slow + 1))
  fi
done
echo
"$BUILD/bench/printer_entry_costs" 5000
echo
if [ "$slow" = 0 ]; then
  echo "every 300 dpi model's sheet within 1 second"
else
  echo "$slow of the 300 dpi models' sheets took more than 1 second"
fi
