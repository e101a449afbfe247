#!/bin/bash
# The real corvid in a real terminal (tmux): the main screen cell for cell and
# its colours, moving in the main menu, Type and Delete, Quit giving back a
# usable shell with the terminal modes as they were; then a terminal too
# small for the page: the notice, keys ignored, the page once enlarged, and
# Ctrl-C ending the program cleanly.
# Usage: main_screen_test.sh <path-to-corvid>
set -u
unset LC_ALL
export LANG=C.UTF-8

BIN=$(realpath "$1")
HERE=$(cd "$(dirname "$0")" && pwd)
FIXTURE=$HERE/fixtures/main_screen.txt
SOCKET=corvid-e2e-main-$$
WORK=$(mktemp -d)
failures=0

# A clean environment for tmux and the shell in it; the sanitizers' options
# pass through for the instrumented build.
tm() {
  env -i PATH="$PATH" HOME="$WORK" LANG=C.UTF-8 ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} tmux -L "$SOCKET" -f /dev/null "$@"
}
cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Polls a check for up to 10 s; the check is a command and its arguments.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.05
  done
  fail "timed out: $what"
  return 1
}

screen() { tm capture-pane -p -N -t "$1"; }
# Row r (0-based) of a pane, trailing blanks removed.
row() { screen "$1" | sed -n "$(($2 + 1))p" | sed 's/ *$//'; }
row_is() { [ "$(row "$1" "$2")" = "$3" ]; }
not_row_is() { ! row_is "$@"; }
row_starts() { [[ "$(row "$1" "$2")" == "$3"* ]]; }
# cells c to c+width-1 of row r
cells() { local line; line=$(screen "$1" | sed -n "$(($2 + 1))p"); echo "${line:$3:$4}"; }
cells_are() { [ "$(cells "$1" "$2" "$3" "${#4}")" = "$4" ] && [ -z "$(cells "$1" "$2" $(($3 + ${#4})) $(($5 - ${#4})) | tr -d ' ')" ]; }
screen_is_fixture() { screen "$1" | cmp -s - "$FIXTURE"; }
# The rows of the fixture outside the menu area (20 and 21).
frame_is_fixture() { diff -q <(screen "$1" | sed '21,22d') <(sed '21,22d' "$FIXTURE") >/dev/null; }
pane_has_line() { screen "$1" | sed 's/ *$//' | grep -qx "$2"; }
# The whole pane as one line with runs of blanks squeezed, for wrapped text.
pane_text_has() { screen "$1" | tr '\n' ' ' | tr -s ' ' | grep -qF "$2"; }

# The colours in force at the first occurrence of word on row r, from
# capture-pane -e, as "fg=<sgr> bg=<sgr> bold=<0|1>" (fg 37 light grey, 97
# bright white, 30 black; bg 40 black, 47 light grey).
look_of() {
  tm capture-pane -p -e -t "$1" -S "$2" -E "$2" | perl -e '
    my $word = shift; local $/; my $line = <STDIN>;
    my ($fg, $bg, $bold) = ("default", "default", 0);
    while ($line =~ /\G(?:\e\[([0-9;]*)m|(.))/gs) {
      if (defined $1) {
        my @p = split /;/, $1; @p = (0) unless @p;
        while (@p) {
          my $n = shift @p;
          if ($n == 0) { ($fg, $bg, $bold) = ("default", "default", 0) }
          elsif ($n == 1) { $bold = 1 }
          elsif ($n == 22) { $bold = 0 }
          elsif ($n == 38 || $n == 48) { my $k = shift @p; my $v = $k == 5 ? "5;" . shift(@p) : "$k;" . join(";", splice(@p, 0, 3)); if ($n == 38) { $fg = "38;$v" } else { $bg = "48;$v" } }
          elsif (($n >= 30 && $n <= 37) || ($n >= 90 && $n <= 97) || $n == 39) { $fg = $n }
          elsif (($n >= 40 && $n <= 47) || ($n >= 100 && $n <= 107) || $n == 49) { $bg = $n }
        }
      } elsif (substr($line, pos($line) - 1, length $word) eq $word) {
        print "fg=$fg bg=$bg bold=$bold"; exit;
      }
    }' "$3"
}
highlighted() { [ "$(look_of "$1" 20 "$2")" = "fg=30 bg=47 bold=0" ]; }
normal_item() { [ "$(look_of "$1" 20 "$2")" = "fg=37 bg=40 bold=0" ]; }
bright_help() { local l; l=$(look_of "$1" 21 "$2"); [ "$l" = "fg=97 bg=40 bold=0" ] || [ "$l" = "fg=37 bg=40 bold=1" ]; }

# The number of bytes the program has read so far, to know when it has
# taken keys that leave nothing to see.
bytes_read() {
  local io
  io=/proc/$(cat "$WORK/pid" 2>/dev/null)/io
  if [ -r "$io" ]; then awk '/^rchar:/ { print $2 }' "$io"; else echo 0; fi
}
has_read() { [ "$(bytes_read)" -ge "$1" ]; }

command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }
[ -x "$BIN" ] || { echo "FAIL: no program at $1"; exit 1; }
[ -f "$FIXTURE" ] || { echo "FAIL: no fixture $FIXTURE"; exit 1; }

# The terminal type: tmux's own where it is described, else xterm's.
TERMTYPE=tmux-256color
infocmp "$TERMTYPE" >/dev/null 2>&1 || TERMTYPE=xterm-256color

# The program runs from an interactive shell; afterwards the shell reports
# the exit status and whether the terminal modes are those from before.
cat >"$WORK/run.sh" <<EOF
cd "$WORK"
ulimit -c 0
rm -f pid
stty -g > before
sh -c 'echo \$\$ > pid; exec "\$0"' "$BIN"
echo "status=\$?"
stty -g > after
if cmp -s before after; then echo "modes=same"; else echo "modes=changed"; fi
EOF

start_session() {  # name width height
  tm new-session -d -s "$1" -x "$2" -y "$3" "env TERM=$TERMTYPE PS1='$ ' sh" &&
    wait_for "shell prompt in $1" pane_has_line "$1" '\$' &&
    tm send-keys -t "$1" "sh $WORK/run.sh" Enter
}

# The shell is usable again and the terminal is as it was.
check_ended() {  # session status
  wait_for "exit status $2 in $1" pane_has_line "$1" "status=$2" &&
    wait_for "terminal modes restored in $1" pane_has_line "$1" "modes=same"
  [ "$(tm display -p -t "$1" '#{alternate_on}')" = 0 ] || fail "$1: still on the alternate screen"
  tm send-keys -t "$1" "echo o''k" Enter
  wait_for "shell answers in $1" pane_has_line "$1" "ok"
}

# --- The main screen, 80 x 25 -------------------------------------------
if start_session main 80 25 &&
  wait_for "main screen" row_is main 24 "         Use arrow keys or first letter to indicate the desired option"; then
  if ! wait_for "main screen as the fixture" screen_is_fixture main; then
    diff <(screen main) "$FIXTURE"
  fi
  [ "$(tm display -p -t main '#{cursor_flag}')" = 0 ] || fail "cursor shown on the main screen"
  highlighted main Type || fail "Type not black on light grey: $(look_of main 20 Type)"
  normal_item main Input || fail "Input not light grey on black: $(look_of main 20 Input)"
  bright_help main Select || fail "help line not bright white on black: $(look_of main 21 Select)"
  [ "$(look_of main 0 "C O R V I D")" = "fg=37 bg=40 bold=0" ] ||
    fail "banner not light grey on black: $(look_of main 0 "C O R V I D")"

  # Right and Left move the highlight and the help line.
  tm send-keys -t main Right
  wait_for "help of Input" row_is main 21 "Input data from the keyboard or data file" &&
    { highlighted main Input && normal_item main Type || fail "highlight did not move to Input"; }
  tm send-keys -t main Left
  wait_for "help of Type again" row_is main 21 "Select the type of graph to create" &&
    { highlighted main Type && normal_item main Input || fail "highlight did not move back to Type"; }

  # Type, Bar chart.
  tm send-keys -t main t
  wait_for "type menu" row_is main 21 "Create an XY graph (requires Numeric X values and Numeric Y values)"
  tm send-keys -t main b
  wait_for "Bar chart in the graph type field" cells_are main 5 14 "Bar chart" 26
  wait_for "main menu after Type" row_is main 21 "Select the type of graph to create"

  # Delete, Graph: every default back, the whole screen drawn again.
  tm send-keys -t main d
  wait_for "delete menu" row_is main 21 "Reset data set A"
  tm send-keys -t main g
  wait_for "XY Graph in the graph type field" cells_are main 5 14 "XY Graph" 26
  wait_for "main screen redrawn" frame_is_fixture main
  wait_for "main menu after Delete" row_is main 21 "Reset graph parameters"

  # View: the graphics page takes the terminal; a key brings back the whole
  # main screen, every cell drawn again.
  tm send-keys -t main v
  wait_for "graphics page shown" not_row_is main 24 "         Use arrow keys or first letter to indicate the desired option"
  tm send-keys -t main Space
  wait_for "main screen back after View" frame_is_fixture main || diff <(screen main) "$FIXTURE"
  wait_for "main menu after View" row_is main 21 "View the current graph"

  # Quit: a key other than y stays, y ends.
  tm send-keys -t main q
  wait_for "quit question" row_is main 20 "Are you sure?"
  tm send-keys -t main Escape
  wait_for "main menu after a refused quit" row_is main 21 "Return to DOS"
  tm send-keys -t main q
  wait_for "quit question again" row_is main 20 "Are you sure?"
  tm send-keys -t main y
  check_ended main 0
fi

# --- Ctrl-C at a prompt ends the program ----------------------------------
if start_session prompt 80 25 &&
  wait_for "main screen" row_is prompt 24 "         Use arrow keys or first letter to indicate the desired option"; then
  tm send-keys -t prompt p
  if wait_for "plot file prompt" row_starts prompt 20 "Enter the name of the plot file"; then
    at=$(row prompt 20)
    [ "$(tm display -p -t prompt '#{cursor_flag} #{cursor_y} #{cursor_x}')" = "1 20 $((${#at} + 1))" ] ||
      fail "cursor not shown after the prompt: $(tm display -p -t prompt '#{cursor_flag} #{cursor_y} #{cursor_x}')"
    # Typed UTF-8 comes back as code page 437; the euro sign has no code
    # there and is refused.
    tm send-keys -t prompt -l "a€é"
    wait_for "typed text echoed" row_is prompt 20 "$at aé"
    tm send-keys -t prompt C-c
    check_ended prompt 1
  fi
fi

# --- Signals: the terminal comes back however the program is ended -------
# (SIGINT is left out: the shell would take it for its own Ctrl-C and not
# report; the handler is the same for all of them.)
if start_session signals 80 25; then
  for sig in TERM HUP QUIT SEGV ABRT; do
    wait_for "main screen before SIG$sig" row_is signals 24 "         Use arrow keys or first letter to indicate the desired option" &&
      wait_for "pid before SIG$sig" test -s "$WORK/pid" || break
    kill -s "$sig" "$(cat "$WORK/pid")"
    check_ended signals $((128 + $(kill -l "$sig")))
    tm send-keys -t signals "clear; sh $WORK/run.sh" Enter
  done
  tm send-keys -t signals q y
fi

# --- Too small: 60 x 20 -----------------------------------------------------
NOTICE="corvid needs a terminal of at least 80 x 25; this one is 60 x 20. Enlarge it or press Ctrl-C to quit."
if start_session small 60 20 && wait_for "too-small notice" pane_text_has small "$NOTICE"; then
  # Keys typed while the page cannot be seen do nothing (Quit, yes).
  before=$(bytes_read)
  tm send-keys -t small q y
  wait_for "the program to take the keys" has_read $((before + 2))
  tm resize-window -t small -x 80 -y 25
  if ! wait_for "main screen once enlarged" screen_is_fixture small; then
    diff <(screen small) "$FIXTURE"
  fi
  tm resize-window -t small -x 60 -y 20
  wait_for "notice again once shrunk" pane_text_has small "$NOTICE"
  tm send-keys -t small C-c
  check_ended small 1
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
