#!/bin/bash
# A chart from corvid to a serial plotter, as a new user sends one: a bar
# chart typed into corvid and Plotted (tmux), the "Serial Pen Plotter, 8
# Pens" chosen in install and saved (on COM1, as it comes), then penplot
# --device with COM1 mapped to a terminal line: the pseudo-terminal of a
# tmux pane whose output is captured, so the plotter is a real tty. What it
# receives is HP-GL that draws the plot file: every point the plot file
# draws to is a point of the strokes, in plotter units, and it is byte for
# byte what the same plot sends to a file.
# Usage: penplot_device_test.sh <path-to-corvid> <path-to-penplot> <path-to-install>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
. "$(dirname "$0")/lib/corvid_input.sh"
[ -x "${2:-}" ] || { echo "FAIL: no penplot at ${2:-(not given)}"; exit 1; }
[ -x "${3:-}" ] || { echo "FAIL: no install at ${3:-(not given)}"; exit 1; }
PENPLOT=$(realpath "$2")
INSTALL=$(realpath "$3")
[ -f "$(dirname "$INSTALL")/INSTALL.DLB" ] || { echo "FAIL: no sample library beside $INSTALL"; exit 1; }

# --- corvid: a bar chart of three months, Plotted to sales.PLT ---------------
start_corvid || finish
input_set a 3 Jan 4 Feb 7 Mar 5
type_text "tb"
wait_for "the bar chart chosen" pane_has "Graph type: Bar chart " || finish
type_text "p"
wait_text "Enter the name of the plot file to be created [.PLT]:" || finish
type_line "sales"
wait_for "sales.PLT written" test -f "$WORK/sales.PLT" || finish
type_text "qy"
wait_ended 0

# --- install: the serial plotter, saved as it comes (COM1, 9600 baud) ------
mkdir -p "$WORK/prog"
cp "$INSTALL" "$(dirname "$INSTALL")/INSTALL.DLB" "$(dirname "$INSTALL")/corvid-emulator" "$WORK/prog/"
new_session install 80 25 "cd '$WORK' && '$WORK/prog/install' ./PLOTTER.CNF; echo \$? >'$WORK/install.status'"
wait_for "the device list" pane_has "Enter option (Esc,N, or 1 to 30):" || finish
pane_has "30. Serial Pen Plotter, 8 Pens" || fail "the serial plotter is not number 30"
type_line 30
wait_for "the configuration menu" pane_has "Enter option number (Esc or 1 to 6):" || finish
pane_has "Output port: COM1" || fail "the serial plotter is not on COM1"
press Escape
wait_for "the save question" pane_has "Save this configuration? Yes" || finish
press Enter
wait_for "install to end" test -s "$WORK/install.status" || finish
[ "$(cat "$WORK/install.status")" = 0 ] || fail "install ended with status $(cat "$WORK/install.status")"
[ -f "$WORK/PLOTTER.CNF" ] || { fail "install saved no PLOTTER.CNF"; finish; }

# --- the plotter: a pane's terminal line, its output captured --------------
new_session plotter 80 25 "sleep 600"
TTY=$(tmx display -p -t plotter '#{pane_tty}')
[ -c "$TTY" ] || { fail "the plotter pane has no terminal line ($TTY)"; finish; }
tmx pipe-pane -o -t plotter "cat >'$WORK/received.hpg'"

cd "$WORK" || finish
"$PENPLOT" sales.PLT --device PLOTTER.CNF --port "COM1=$TTY" -v 2>err
status=$?
[ "$status" = 0 ] || fail "penplot --device: status $status: $(cat err)"
grep -q "^penplot: Serial Pen Plotter 8-Pen through COM1:" err || fail "-v said $(cat err)"
ends_plot() { [ "$(tail -c 7 received.hpg 2>/dev/null)" = "PU;SP0;" ]; }
wait_for "the plot's end at the plotter" ends_plot
"$PENPLOT" sales.PLT --device PLOTTER.CNF --port COM1=file.hpg 2>>err || fail "penplot to a file: $(cat err)"
cmp -s received.hpg file.hpg || fail "the plotter received $(stat -c %s received.hpg) bytes, not the $(stat -c %s file.hpg) of the same plot to a file"

# Every point the plot file draws to (MA/PA, in inches) is a point of the
# received strokes, at 1016 plotter units an inch, within one unit.
perl -e '
  use strict;
  local $/;
  open my $h, "<:raw", "received.hpg" or die; my $hp = <$h>;
  open my $p, "<:raw", "sales.PLT" or die; my $plt = <$p>;
  die "no IN;VS38;SP1; at the start\n" unless $hp =~ /^IN;VS38;SP1;/;
  my %at;
  while ($hp =~ /P[UD](\d+),(\d+);/g) { $at{"$1,$2"} = 1 }
  my ($n, $missing) = (0, 0);
  while ($plt =~ /^PA ([-\d.]+) ([-\d.]+)\r?$/mg) {
    my ($x, $y) = (sprintf("%.0f", $1 * 1016), sprintf("%.0f", $2 * 1016));
    $n++;
    my $found = 0;
    for my $dx (-1 .. 1) { for my $dy (-1 .. 1) { $found ||= $at{($x + $dx) . "," . ($y + $dy)} } }
    $missing++ unless $found;
  }
  die "the plot file draws to no point\n" if $n == 0;
  die "$missing of the plot file'\''s $n points are not in the strokes\n" if $missing;
' || fail "the strokes do not draw the plot file"

finish
