#!/bin/bash
# Every path of the programs against its floor or its peer, as whole
# processes in one run: every command of a list once a round, in turn, all
# pinned to one core, so that the load of the machine falls on all of them
# alike. Times are medians; memory is the peak resident size (wait4).
#
# The rows, each with the target it is held to:
#   corvid --plot of the largest XY chart (five sets of 100 points, lines
#     and symbols, grid and legend) against the floor: a static C program
#     writing the same bytes with write, fdatasync and rename;
#   --export svg|pdf|png of it and penplot of its plot file, against
#     gnuplot's svg, pdfcairo and pngcairo terminals on the same data and
#     page;
#   40,000 crossing strokes and one polyline of 999,998 strokes to PNG,
#     against pngcairo;
#   --device through the sample pen plotter (HP-GL), the 300 dpi laser and
#     the 24-pin printer, against gnuplot's hpgl, pcl5 and epson_180dpi;
#   penplot and install --version, and penplot's picture of a one-point
#     chart, against /bin/true;
#   a CSV file of 10 million rows to --plot, against one mawk pass over it
#     and gnuplot plotting it.
# Then the growth rows (charts of 1 point, 100, 5 x 100 and a bar chart of
# 5 x 50, the most bars a set holds) against gnuplot.
# Needs: sh scripts/deps.sh --bench (gnuplot, mawk), a C compiler with a
# static C library, and the build's bench/ and tests/printers/ helpers.
# Usage: bench/pictures_floor.sh [BUILD-FOLDER [ROUNDS]]   (default build, 40)
#   BENCH_CPU=N pins to core N (default the last); BENCH_CSV_ROWS sets the
#   CSV row's size (default 10000000).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
ROUNDS=${2:-40}
CPU=${BENCH_CPU:-$(($(nproc) - 1))}
CSV_ROWS=${BENCH_CSV_ROWS:-10000000}
corvid=$BUILD/corvid/corvid
penplot=$BUILD/penplot/penplot
install=$BUILD/install/install
for f in "$corvid" "$penplot" "$install" "$BUILD/tests/printers/printer_configs" "$BUILD/drivers/penplot.drv"; do
  [ -e "$f" ] || { echo "no $f: build first (make)"; exit 2; }
done
for tool in gnuplot mawk taskset; do
  command -v $tool >/dev/null || { echo "no $tool: run sh scripts/deps.sh --bench as root"; exit 2; }
done
WORK=$(mktemp -d /tmp/pictures-bench-XXXXXX)
[ -n "${KEEP_BENCH:-}" ] || trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

# --- The timer: every command of a list once a round, in turn ---------------
cat >timer.c <<'C'
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
extern char** environ;
enum { MAX_COMMANDS = 64, MAX_ARGS = 16 };
static int compare(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}
int main(int argc, char** argv) {
  if (argc != 4) return 2;
  int rounds = atoi(argv[1]), warmup = atoi(argv[2]), n = 0;
  FILE* list = fopen(argv[3], "r");
  if (!list) return 2;
  static char lines[MAX_COMMANDS][1024];
  static char* label[MAX_COMMANDS];
  static char* args[MAX_COMMANDS][MAX_ARGS + 1];
  while (n < MAX_COMMANDS && fgets(lines[n], sizeof lines[n], list)) {
    char* bar = strchr(lines[n], '|');
    if (!bar) continue;
    *bar = 0;
    label[n] = lines[n];
    int k = 0;
    for (char* t = strtok(bar + 1, " \n"); t && k < MAX_ARGS; t = strtok(NULL, " \n")) args[n][k++] = t;
    args[n][k] = NULL;
    ++n;
  }
  double* ms = calloc((size_t)(n * rounds), sizeof(double));
  long peak[MAX_COMMANDS] = {0};
  int failed[MAX_COMMANDS] = {0};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  for (int r = 0; r < warmup + rounds; ++r)
    for (int j = 0; j < n; ++j) {
      int i = (j + r) % n;  /* each round starts one further on */
      struct timespec t0, t1;
      struct rusage usage;
      pid_t pid;
      int status;
      clock_gettime(CLOCK_MONOTONIC, &t0);
      if (posix_spawnp(&pid, args[i][0], &quiet, NULL, args[i], environ) != 0) return 3;
      wait4(pid, &status, 0, &usage);
      clock_gettime(CLOCK_MONOTONIC, &t1);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed[i]++;
      if (r < warmup) continue;
      ms[i * rounds + r - warmup] = (t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) / 1e6;
      if (usage.ru_maxrss > peak[i]) peak[i] = usage.ru_maxrss;
    }
  for (int i = 0; i < n; ++i) {
    qsort(ms + i * rounds, (size_t)rounds, sizeof(double), compare);
    printf("%s|%.3f|%.3f|%ld|%d\n", label[i], ms[i * rounds + rounds / 2], ms[i * rounds], peak[i], failed[i]);
  }
  return 0;
}
C
cc -O2 -o timer timer.c

# --- The data ----------------------------------------------------------------
# xy_csv SETS POINTS: the XY chart's data with a header for the legend titles.
xy_csv() {
  awk -v sets="$1" -v points="$2" 'BEGIN {
    printf "x"; for (s = 0; s < sets; s++) printf ",Measurements of set %c", 65 + s; print ""
    for (i = 0; i < points; i++) {
      printf "%.6g", i * 0.5
      for (s = 0; s < sets; s++) printf ",%.6g", 50 * sin(i * 0.11 + s) + 20 * s
      print ""
    }
  }'
}
# chart NAME CSV TYPE: the save file corvid draws, with the title and the
# axis titles the gnuplot scripts give too, and for an XY chart the grid.
chart() {
  "$corvid" --csv "$2" --type "$3" -o "$1.SAV" 2>/dev/null
  sed -i '1s/^"\([A-Z][A-Z]\)" "[^"]*" "[^"]*" "[^"]*"/"\1" "Five sets of one hundred points" "Time in seconds" "Height"/' "$1.SAV"
  [ "$3" != xy ] || sed -i '2s/.*/0 2\r/' "$1.SAV"
  "$corvid" --plot "$1.SAV" -o "$1.PLT" 2>/dev/null
}
xy_csv 5 100 >largest.csv
xy_csv 1 1 >one.csv
xy_csv 1 100 >hundred.csv
# A bar chart holds 50 bars a set at most: five sets of 50, hatched in
# corvid and filled with patterns by gnuplot.
awk 'BEGIN { print "x,A,B,C,D,E"; for (i = 0; i < 50; i++) { printf "c%d", i; for (s = 0; s < 5; s++) printf ",%d", 10 + (i * 7 + s * 13) % 50; print "" } }' >bars.csv
chart largest largest.csv xy
chart one one.csv xy
chart hundred hundred.csv xy
chart bars bars.csv bar
# The strokes alone, as plot files and as gnuplot's data: one polyline of
# 999,998 strokes; 40,000 strokes between random points of a 10 x 7.5 inch
# page, every one crossing many others.
awk 'BEGIN { printf "MA 0.000 3.750\r\n"; for (i = 1; i <= 999998; i++) printf "PA %.3f %.3f\r\n", i * 0.00001, 3.75 + 3 * sin(i * 0.0001) }' >polyline.PLT
awk 'BEGIN { srand(7); printf "MA 0.000 0.000\r\n"; for (i = 0; i < 40000; i++) printf "PA %.3f %.3f\r\n", rand() * 10, rand() * 7.5 }' >crossing.PLT
for f in polyline crossing; do awk '{ print $2, $3 }' "$f.PLT" | tr -d '\r' >"$f.dat"; done
echo "plot file of the largest chart: $(wc -l <largest.PLT) lines, $(wc -c <largest.PLT) bytes"

# floor_program FILE PROGRAM: the floor of writing FILE, a static C program
# with FILE's bytes compiled in, writing them as the programs write their
# outputs: one write, fdatasync, rename.
floor_program() {
  {
    echo '#include <fcntl.h>'
    echo '#include <stdio.h>'
    echo '#include <unistd.h>'
    echo 'static const unsigned char bytes[] = {'
    od -An -v -tu1 "$1" | awk '{ for (i = 1; i <= NF; i++) printf "%s,", $i; print "" }'
    echo '};'
    cat <<'C'
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  char temp[4096];
  snprintf(temp, sizeof temp, "%s.tmp", argv[1]);
  int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || write(fd, bytes, sizeof bytes) != (ssize_t)sizeof bytes || fdatasync(fd) != 0 || close(fd) != 0)
    return 1;
  return rename(temp, argv[1]) != 0;
}
C
  } >"$2.c"
  cc -O2 -static -o "$2" "$2.c"
}
# The plot file's bytes, written as corvid writes them; and penplot's
# picture of one point, whose start is measured against the same floor.
floor_program largest.PLT floor
"$penplot" one.PLT -o one.floor.svg
floor_program one.floor.svg floor_one

# --- gnuplot's scripts, on the pages of corvid's pictures --------------------
# page NAME: the SVG's page of the chart in points, "width height".
page() {
  "$corvid" --export "$1.SAV" -o "$1.page.svg"
  sed -n 's/.*<svg[^>]* width="\([0-9.]*\)pt" height="\([0-9.]*\)pt".*/\1 \2/p' "$1.page.svg"
}
# gnuplot_script TERMINAL OUTPUT CSV KIND
gnuplot_script() {
  echo "set terminal $1"
  echo "set output '$2'"
  if [ "$4" = strokes ]; then
    echo "unset key; unset border; unset tics"
    echo "plot '$3' with lines lc rgb 'black'"
    return
  fi
  echo "set datafile separator ','"
  echo "set key autotitle columnhead"
  echo "set title 'Five sets of one hundred points'"
  echo "set xlabel 'Time in seconds'"
  echo "set ylabel 'Height'"
  echo "set grid xtics ytics"
  if [ "$4" = bar ]; then
    echo "set style data histograms; set style histogram clustered; set style fill pattern border"
    echo "plot for [i=2:6] '$3' using i:xtic(1)"
  else
    echo "plot for [i=2:$(($(head -1 "$3" | tr ',' '\n' | wc -l)))] '$3' using 1:i with linespoints"
  fi
}
# terminals NAME CSV KIND W H: the four scripts of one chart, W x H points.
terminals() {
  local px_w px_h in_w in_h
  px_w=$(awk -v w="$4" 'BEGIN { printf "%d", w / 72 * 150 + 0.999 }')
  px_h=$(awk -v h="$5" 'BEGIN { printf "%d", h / 72 * 150 + 0.999 }')
  in_w=$(awk -v w="$4" 'BEGIN { printf "%.3f", w / 72 }')
  in_h=$(awk -v h="$5" 'BEGIN { printf "%.3f", h / 72 }')
  gnuplot_script hpgl "$1.hpgl" "$2" "$3" >"$1.hpgl.gp"
  gnuplot_script "svg size $4,$5" "$1.g.svg" "$2" "$3" >"$1.svg.gp"
  gnuplot_script "pdfcairo size ${in_w}in,${in_h}in" "$1.g.pdf" "$2" "$3" >"$1.pdf.gp"
  gnuplot_script "pngcairo size $px_w,$px_h" "$1.g.png" "$2" "$3" >"$1.png.gp"
}
for c in largest:largest.csv:xy one:one.csv:xy hundred:hundred.csv:xy bars:bars.csv:bar; do
  IFS=: read -r name csv kind <<<"$c"
  # shellcheck disable=SC2046
  terminals "$name" "$csv" "$kind" $(page "$name")
done
"$penplot" polyline.PLT -o polyline.page.svg
"$penplot" crossing.PLT -o crossing.page.svg
for s in polyline crossing; do
  # shellcheck disable=SC2046
  terminals "$s" "$s.dat" strokes $(sed -n 's/.*<svg[^>]* width="\([0-9.]*\)pt" height="\([0-9.]*\)pt".*/\1 \2/p' "$s.page.svg")
done

# The devices: the sample pen plotter as install saves it (the length word,
# then the module up to its installation part: 10 x 7.5 inches, 1016 steps
# an inch), the 300 dpi laser and the 24-pin printer as the printer tests
# configure them; gnuplot draws the same data with its terminals for them.
n=$(od -An -tu2 -j26 -N2 "$BUILD/drivers/penplot.drv" | tr -d ' ')
{ printf "$(printf '\\%03o\\%03o' $((n % 256)) $((n / 256)))"; head -c "$n" "$BUILD/drivers/penplot.drv"; } >PLOTTER.CNF
"$BUILD/tests/printers/printer_configs" .
gnuplot_script pcl5 largest.pcl largest.csv xy >largest.pcl5.gp
gnuplot_script epson_180dpi largest.escp largest.csv xy >largest.epson.gp

# The CSV row: a wide table of two value columns, read once by mawk, by
# corvid into a plot file, and by gnuplot into a picture.
awk -v n="$CSV_ROWS" 'BEGIN { print "x,y,z"; for (i = 0; i < n; i++) printf "%d,%.1f,%d\n", i, (i % 977) * 0.5, i % 13 }' >big.csv
echo '{ s += $2 } END { print s }' >sum.awk
cat >big.gp <<GP
set terminal svg
set output 'big.g.svg'
set datafile separator ','
plot 'big.csv' using 1:2 every ::1 with lines
GP

# --- The runs ------------------------------------------------------------------
cat >main.list <<LIST
/bin/true|/bin/true
floor: static C, fdatasync, rename|./floor floor.PLT
corvid --plot|$corvid --plot largest.SAV -o c.PLT
corvid --export svg|$corvid --export largest.SAV -o c.svg
corvid --export pdf|$corvid --export largest.SAV -o c.pdf
corvid --export png|$corvid --export largest.SAV -o c.png
penplot svg|$penplot largest.PLT -o p.svg
penplot pdf|$penplot largest.PLT -o p.pdf
penplot png|$penplot largest.PLT -o p.png
gnuplot svg|gnuplot largest.svg.gp
gnuplot pdfcairo|gnuplot largest.pdf.gp
gnuplot pngcairo|gnuplot largest.png.gp
penplot --device plotter|$penplot largest.PLT --device PLOTTER.CNF --port COM1=plotter.hpgl
gnuplot hpgl|gnuplot largest.hpgl.gp
penplot --device laser|$penplot largest.PLT --device laser2.cnf --port LPT1=laser.prn
gnuplot pcl5|gnuplot largest.pcl5.gp
penplot --device 24-pin|$penplot largest.PLT --device dotmat2.cnf --port LPT1=dotmat.prn
gnuplot epson_180dpi|gnuplot largest.epson.gp
penplot --version|$penplot --version
install --version|$install --version
penplot svg of one point|$penplot one.PLT -o one.p.svg
floor: that SVG, fdatasync, rename|./floor_one one.f.svg
LIST
: >growth.list
for name in one hundred largest bars; do
  cat >>growth.list <<LIST
$name corvid --plot|$corvid --plot $name.SAV -o $name.c.PLT
$name gnuplot hpgl|gnuplot $name.hpgl.gp
$name corvid --export svg|$corvid --export $name.SAV -o $name.c.svg
$name gnuplot svg|gnuplot $name.svg.gp
$name corvid --export png|$corvid --export $name.SAV -o $name.c.png
$name gnuplot pngcairo|gnuplot $name.png.gp
LIST
done
cat >strokes.list <<LIST
polyline penplot png|$penplot polyline.PLT -o polyline.p.png
polyline gnuplot pngcairo|gnuplot polyline.png.gp
crossing penplot png|$penplot crossing.PLT -o crossing.p.png
crossing gnuplot pngcairo|gnuplot crossing.png.gp
csv corvid --plot|$corvid --csv big.csv --plot -o big.PLT
csv mawk|mawk -F, -f sum.awk big.csv
csv gnuplot|gnuplot big.gp
LIST
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores, pinned to core $CPU; $ROUNDS rounds"
taskset -c "$CPU" ./timer "$ROUNDS" 3 main.list >main.out
taskset -c "$CPU" ./timer $((ROUNDS / 2)) 2 growth.list >growth.out
taskset -c "$CPU" ./timer 3 1 strokes.list >strokes.out
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

# --- The table -------------------------------------------------------------------
# row PATH OURS PEER KIND GOAL: KIND "floor" holds ours within GOAL times the
# floor's time, "faster" ours GOAL times as fast as the peer, "under" ours
# under GOAL milliseconds.
awk -F'|' '
  { t[$1] = $2; lo[$1] = $3; m[$1] = $4; f[$1] = $5; if (FILENAME == "growth.out") gorder[++gn] = $1 }
  function row(what, ours, peer, kind, goal,   r, ok, shown) {
    if (kind == "floor") { r = t[ours] / t[peer]; ok = r <= goal; shown = sprintf("%.2f x the floor", r) }
    else if (kind == "faster") { r = t[peer] / t[ours]; ok = r >= goal; shown = sprintf("%.1f x as fast", r) }
    else { ok = t[ours] < goal; shown = sprintf("%.1f x as fast", t[peer] / t[ours]) }
    target = kind == "floor" ? sprintf("within %.1f x", goal) : kind == "faster" ? sprintf("%g x as fast", goal) : sprintf("under %g ms", goal)
    # The fastest runs of each beside the medians: on a loaded machine they
    # show what the noise of the medians hides.
    fast = kind == "floor" ? lo[ours] / lo[peer] : lo[peer] / lo[ours]
    printf "| %-34s | %10.2f ms %7d KB | %-30s %10.2f ms | %-20s | %6.2f x | %-15s | %s |\n", what, t[ours], m[ours], peer, t[peer], shown, fast, target, ok ? "met" : "NOT met"
  }
  END {
    printf "| %-34s | %24s | %-44s | %-20s | %8s | %-15s | %s |\n", "path", "ours (median, peak)", "peer or floor (median)", "ratio of medians", "fastest", "target", ""
    print "| --- | --- | --- | --- | --- | --- | --- |"
    row("corvid --plot", "corvid --plot", "floor: static C, fdatasync, rename", "floor", 1.2)
    row("--export svg", "corvid --export svg", "gnuplot svg", "faster", 10)
    row("penplot svg", "penplot svg", "gnuplot svg", "faster", 10)
    row("--export pdf", "corvid --export pdf", "gnuplot pdfcairo", "faster", 10)
    row("penplot pdf", "penplot pdf", "gnuplot pdfcairo", "faster", 10)
    row("--export png", "corvid --export png", "gnuplot pngcairo", "faster", 10)
    row("penplot png", "penplot png", "gnuplot pngcairo", "faster", 10)
    row("40,000 crossing strokes, PNG", "crossing penplot png", "crossing gnuplot pngcairo", "under", 300)
    row("a polyline of 999,998 strokes, PNG", "polyline penplot png", "polyline gnuplot pngcairo", "faster", 3)
    row("--device, HP-GL plotter", "penplot --device plotter", "gnuplot hpgl", "faster", 3)
    row("--device, 300 dpi laser", "penplot --device laser", "gnuplot pcl5", "faster", 1)
    row("--device, 24-pin ESC/P", "penplot --device 24-pin", "gnuplot epson_180dpi", "faster", 1)
    row("penplot --version", "penplot --version", "/bin/true", "floor", 1.2)
    row("install --version", "install --version", "/bin/true", "floor", 1.2)
    row("penplot, a picture of one point", "penplot svg of one point", "/bin/true", "floor", 1.2)
    row("penplot, one point, its floor", "penplot svg of one point", "floor: that SVG, fdatasync, rename", "floor", 1.2)
    row("CSV to --plot", "csv corvid --plot", "csv mawk", "floor", 1.2)
    row("CSV to --plot, against gnuplot", "csv corvid --plot", "csv gnuplot", "faster", 1)
    for (x in f) if (f[x] > 0) printf "FAILED %d times: %s\n", f[x], x
    print ""
    print "growth (median ms, peak KB; ratio = gnuplot / ours)"
    for (i = 1; i <= gn; i += 2) {
      a = gorder[i]; b = gorder[i + 1]
      printf "%-34s %9.2f ms %7d KB | %-28s %9.2f ms %7d KB | %5.1f x, mem %.2f\n", a, t[a], m[a], b, t[b], m[b], t[b] / t[a], m[a] / m[b]
    }
  }' main.out growth.out strokes.out
