# Shared by the tests of View with pens in pixel terminals (sourced, not
# run): a display of its own under Xvfb, the terminal started by the test's
# start_terminal with corvid started on three sets with --pens (in $WORK,
# its exit status written to $WORK/status), View, and a screenshot that must
# hold each set's pen in its picture colour (blue, orange, vermilion) besides
# the white of the frame and the texts. The sourcing test sets TERMINAL (the
# program and its window class) and start_terminal.
set -u
unset LC_ALL

BIN=$(realpath "$1")
WORK=$(mktemp -d)
xvfb_pid=
terminal_pid=

cleanup() {
  [ -n "$terminal_pid" ] && kill "$terminal_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

POLL_SECONDS=0.2
. "$(dirname "$0")/lib/checks.sh"

for tool in Xvfb "$TERMINAL" xdotool import; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/deps.sh --test)"; exit 1; }
done

printf 'x,North,South,East\r\n1,2,6,4\r\n2,3,5,4.5\r\n3,5,4,2\r\n4,4,7,3\r\n' >"$WORK/three.csv"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
xvfb_pid=$!
WAIT_SECONDS=10 wait_for "Xvfb" test -s "$WORK/display" || finish
export DISPLAY=:$(cat "$WORK/display")
display_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
WAIT_SECONDS=10 wait_for "the display $DISPLAY to answer" display_answers || finish

start_terminal 2>"$WORK/terminal.log" &
terminal_pid=$!

window() { xdotool search --onlyvisible --class "$TERMINAL" 2>/dev/null | head -1; }
window_up() { [ -n "$(window)" ]; }
WAIT_SECONDS=20 wait_for "$TERMINAL window" window_up || finish
WID=$(window)
focused() { xdotool windowfocus --sync "$WID" 2>/dev/null; }
WAIT_SECONDS=10 wait_for "the focus on the $TERMINAL window" focused || finish
press() { xdotool key --delay 40 "$@"; }

# How many pixels of the screenshot are within a few levels of each colour
# (RRGGBB, hex), one count a line.
shot_counts() {
  import -window "$WID" -depth 8 "$WORK/shot.ppm" 2>/dev/null || return 1
  perl -0777 -e '
    open my $f, "<", $ARGV[0] or exit 1; binmode $f; local $/; my $d = <$f>;
    $d =~ /^P6\s+\d+\s+\d+\s+\d+\s/ or exit 1; my $p = substr($d, $+[0]);
    my @want = map { [map hex, /(..)(..)(..)/] } @ARGV[1..$#ARGV];
    my @n = (0) x @want;
    for (my $i = 0; $i + 2 < length $p; $i += 3) {
      my ($r, $g, $b) = unpack "C3", substr($p, $i, 3);
      for my $k (0..$#want) {
        my $w = $want[$k];
        $n[$k]++ if abs($r - $w->[0]) <= 8 && abs($g - $w->[1]) <= 8 && abs($b - $w->[2]) <= 8;
      }
    }
    print "$_\n" for @n;' "$WORK/shot.ppm" "$@"
}
# The main screen: its banner's light grey on black, none of the pens' colours.
main_screen_up() { [ "$(shot_counts c0c0c0 | head -1)" -gt 200 ] 2>/dev/null; }
WAIT_SECONDS=20 wait_for "the main screen in $TERMINAL" main_screen_up || finish

# Each pen's colour over a few hundred pixels: the sets' lines, at least one
# pixel wide at full brightness, and the frame's white.
pens_shown() {
  local counts n
  counts=$(shot_counts 0072b2 e69f00 d55e00 ffffff) || return 1
  for n in $counts; do [ "$n" -gt 150 ] || return 1; done
}
press v
if ! WAIT_SECONDS=15 wait_for "the sets in their pens' colours" pens_shown; then
  echo "pixels near blue, orange, vermilion, white: $(shot_counts 0072b2 e69f00 d55e00 ffffff | tr '\n' ' ')"
fi

press z
press q y
WAIT_SECONDS=10 wait_for "corvid ends" test -s "$WORK/status" && [ "$(cat "$WORK/status")" = 0 ] ||
  fail "exit status $(cat "$WORK/status" 2>/dev/null)"
finish
