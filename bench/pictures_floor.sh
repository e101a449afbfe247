#!/bin/bash
# Pictures against the floor and against gnuplot, as whole processes in one
# interleaved run: every command once a round, in turn, so that the load of
# the machine falls on all of them alike. The floor is /bin/true and a static
# C program that writes the plot file's bytes with fdatasync and rename, as
# corvid writes a file. Then corvid --plot and --export svg|pdf|png of the
# largest XY chart (five sets of 100 points, lines and symbols, grid and
# legend), penplot of its plot file to svg, pdf and png, and gnuplot's hpgl,
# svg, pdfcairo and pngcairo terminals on the same data and page. Then the
# growth rows: charts of 1 point, 100, 5 x 100 and a bar chart of 5 x 50
# (the most bars a set holds);
# 100,000 strokes in one polyline and 40,000 crossing strokes, drawn by
# penplot and by gnuplot. Times are medians; memory is the peak resident
# size of the process (wait4). Each row shows the target it is held to.
# Needs: sh scripts/deps.sh --bench (gnuplot), a C compiler with a static C
# library.
# Usage: bench/pictures_floor.sh [BUILD-FOLDER [ROUNDS]]   (default build, 40)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
ROUNDS=${2:-40}
corvid=$BUILD/corvid/corvid
penplot=$BUILD/penplot/penplot
for f in "$corvid" "$penplot"; do [ -x "$f" ] || { echo "no $f: build first (make)"; exit 2; }; done
command -v gnuplot >/dev/null || { echo "no gnuplot: run sh scripts/deps.sh --bench as root"; exit 2; }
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
# 100,000 strokes; 40,000 strokes between random points of a 10 x 7.5 inch
# page, every one crossing many others.
awk 'BEGIN { printf "MA 0.000 3.750\r\n"; for (i = 1; i <= 100000; i++) printf "PA %.3f %.3f\r\n", i * 0.0001, 3.75 + 3 * sin(i * 0.001) }' >polyline.PLT
awk 'BEGIN { srand(7); printf "MA 0.000 0.000\r\n"; for (i = 0; i < 40000; i++) printf "PA %.3f %.3f\r\n", rand() * 10, rand() * 7.5 }' >crossing.PLT
for f in polyline crossing; do awk '{ print $2, $3 }' "$f.PLT" | tr -d '\r' >"$f.dat"; done
echo "plot file of the largest chart: $(wc -l <largest.PLT) lines, $(wc -c <largest.PLT) bytes"

# The floor: the plot file's bytes, compiled in, written as corvid writes.
{
  echo '#include <fcntl.h>'
  echo '#include <stdio.h>'
  echo '#include <unistd.h>'
  echo 'static const unsigned char bytes[] = {'
  od -An -v -tu1 largest.PLT | awk '{ for (i = 1; i <= NF; i++) printf "%s,", $i; print "" }'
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
} >floor.c
cc -O2 -static -o floor floor.c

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
gnuplot hpgl|gnuplot largest.hpgl.gp
gnuplot svg|gnuplot largest.svg.gp
gnuplot pdfcairo|gnuplot largest.pdf.gp
gnuplot pngcairo|gnuplot largest.png.gp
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
polyline penplot svg|$penplot polyline.PLT -o polyline.p.svg
polyline gnuplot svg|gnuplot polyline.svg.gp
crossing penplot png|$penplot crossing.PLT -o crossing.p.png
crossing gnuplot pngcairo|gnuplot crossing.png.gp
crossing penplot svg|$penplot crossing.PLT -o crossing.p.svg
crossing gnuplot svg|gnuplot crossing.svg.gp
LIST
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; $ROUNDS rounds"
./timer "$ROUNDS" 3 main.list >main.out
./timer $((ROUNDS / 2)) 2 growth.list >growth.out
./timer 3 1 strokes.list >strokes.out
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

# --- The table -------------------------------------------------------------------
awk -F'|' '
  FILENAME == "main.out" { t[$1] = $2; lo[$1] = $3; m[$1] = $4; f[$1] = $5; order[++n] = $1; next }
  { gt[$1] = $2; gm[$1] = $4; gf[$1] = $5; gorder[++gn] = $1 }
  function row(what, vs, target, goal, kind,   r, ok, mem) {
    # kind "floor": within goal times the floor; "faster": goal times as fast as vs.
    # The floor is a disk sync: under the writes of other programs its median
    # swings, so the fastest runs are shown beside it.
    if (kind == "floor") { r = t[what] / t[vs]; ok = (r <= goal); printf "%-22s %8.2f ms %7d KB  %5.2f x the floor (fastest runs %.2f x)  %-34s %s\n", what, t[what], m[what], r, lo[what] / lo[vs], target, ok ? "met" : "NOT met" }
    else { r = t[vs] / t[what]; mem = m[what] / m[vs]; ok = (r >= goal && mem <= 0.5)
      printf "%-22s %8.2f ms %7d KB  %5.1f x as fast as %-18s mem %.2f  %-22s %s\n", what, t[what], m[what], r, vs, mem, target, ok ? "met" : "NOT met" } }
  END {
    printf "%-22s %8.2f ms %7d KB\n", "/bin/true", t["/bin/true"], m["/bin/true"]
    printf "%-22s %8.2f ms %7d KB  (fastest run %.2f ms)\n", "floor: static C", t["floor: static C, fdatasync, rename"], m["floor: static C, fdatasync, rename"], lo["floor: static C, fdatasync, rename"]
    row("corvid --plot", "floor: static C, fdatasync, rename", "target: within 1.3 x the floor", 1.3, "floor")
    row("corvid --plot", "gnuplot hpgl", "(no target; mem <= 0.5)", 0, "faster")
    row("corvid --export svg", "gnuplot svg", "target: 5 x, mem <= 0.5", 5, "faster")
    row("penplot svg", "gnuplot svg", "target: 5 x, mem <= 0.5", 5, "faster")
    row("corvid --export pdf", "gnuplot pdfcairo", "target: 5 x, mem <= 0.5", 5, "faster")
    row("penplot pdf", "gnuplot pdfcairo", "target: 5 x, mem <= 0.5", 5, "faster")
    row("corvid --export png", "gnuplot pngcairo", "target: 5 x, mem <= 0.5", 5, "faster")
    row("penplot png", "gnuplot pngcairo", "target: 5 x, mem <= 0.5", 5, "faster")
    for (x in order) if (f[order[x]] > 0) printf "FAILED %d times: %s\n", f[order[x]], order[x]
    print ""
    print "growth (median ms, peak KB; ratio = gnuplot / ours)"
    for (i = 1; i <= gn; i += 2) {
      a = gorder[i]; b = gorder[i + 1]
      printf "%-34s %9.2f ms %7d KB | %-28s %9.2f ms %7d KB | %5.1f x, mem %.2f", a, gt[a], gm[a], b, gt[b], gm[b], gt[b] / gt[a], gm[a] / gm[b]
      if (a == "polyline penplot png") printf "  target: 2 x, mem <= 0.5: %s", ((gt[b] / gt[a] >= 2 && gm[a] / gm[b] <= 0.5) ? "met" : "NOT met")
      if (a == "crossing penplot png") printf "  target: under 1 s, mem <= 0.5: %s", ((gt[a] < 1000 && gm[a] / gm[b] <= 0.5) ? "met" : "NOT met")
      if (a ~ /--plot|svg$/ && a !~ /crossing|polyline/) printf "  mem <= 0.5: %s", ((gm[a] / gm[b] <= 0.5) ? "met" : "NOT met")
      if (a ~ /png$/ && a !~ /crossing|polyline/) printf "  target: 5 x, mem <= 0.5: %s", ((gt[b] / gt[a] >= 5 && gm[a] / gm[b] <= 0.5) ? "met" : "NOT met")
      print ""
    }
    for (x in gorder) if (gf[gorder[x]] > 0) printf "FAILED %d times: %s\n", gf[gorder[x]], gorder[x]
  }' main.out growth.out strokes.out
