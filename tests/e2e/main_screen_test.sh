#!/bin/bash
# The real corvid in a real terminal (tmux): the main screen cell for cell and
# its colours, moving in the main menu, Type and Delete, Quit giving back a
# usable shell with the terminal modes as they were; then a terminal too
# small for the page: the notice, keys ignored, the page once enlarged, and
# Ctrl-C ending the program cleanly.
# Usage: main_screen_test.sh <path-to-corvid>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
FIXTURE=$FIXTURES/main_screen.txt
[ -f "$FIXTURE" ] || { echo "FAIL: no fixture $FIXTURE"; exit 1; }

# cells c to c+width-1 of row r
cells() { local line; line=$(screen | sed -n "$(($1 + 1))p"); echo "${line:$2:$3}"; }
# Cells c on hold the text and then blanks up to width.
cells_are() { [ "$(cells "$1" "$2" "${#3}")" = "$3" ] && [ -z "$(cells "$1" $(($2 + ${#3})) $(($4 - ${#3})) | tr -d ' ')" ]; }
screen_is_fixture() { screen_is_file "$FIXTURE"; }
# The rows of the fixture outside the menu area (20 and 21).
frame_is_fixture() { diff -q <(screen | sed '21,22d') <(sed '21,22d' "$FIXTURE") >/dev/null; }

# look_of r word: the colours in force at the first occurrence of word on
# row r, from capture-pane -e, as "fg=<sgr> bg=<sgr> bold=<0|1>" (fg 37 light
# grey, 97 bright white, 30 black; bg 40 black, 47 light grey).
look_of() {
  tmx capture-pane -p -e -t "$SESSION" -S "$1" -E "$1" | perl -e '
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
    }' "$2"
}
highlighted() { [ "$(look_of 20 "$1")" = "fg=30 bg=47 bold=0" ]; }
normal_item() { [ "$(look_of 20 "$1")" = "fg=37 bg=40 bold=0" ]; }
bright_help() { local l; l=$(look_of 21 "$1"); [ "$l" = "fg=97 bg=40 bold=0" ] || [ "$l" = "fg=37 bg=40 bold=1" ]; }

# The number of bytes the program has read so far, to know when it has
# taken keys that leave nothing to see.
bytes_read() {
  local io
  io=/proc/$(cat "$WORK/pid" 2>/dev/null)/io
  if [ -r "$io" ]; then awk '/^rchar:/ { print $2 }' "$io"; else echo 0; fi
}
has_read() { [ "$(bytes_read)" -ge "$1" ]; }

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

# start_session name width height: a shell in a session of that size, made
# the current one, running corvid through run.sh.
start_session() {
  new_session "$1" "$2" "$3" "env TERM=$TERMTYPE PS1='$ ' sh" &&
    wait_for "shell prompt in $1" pane_has_line '\$' &&
    press "sh $WORK/run.sh" Enter
}

# The shell is usable again and the terminal is as it was.
check_ended() {  # status
  wait_for "exit status $1 in $SESSION" pane_has_line "status=$1" &&
    wait_for "terminal modes restored in $SESSION" pane_has_line "modes=same"
  [ "$(tmx display -p -t "$SESSION" '#{alternate_on}')" = 0 ] || fail "$SESSION: still on the alternate screen"
  press "echo o''k" Enter
  wait_for "shell answers in $SESSION" pane_has_line "ok"
}

# --- The main screen, 80 x 25 -------------------------------------------
if start_session main 80 25 && wait_for "main screen" row_is 24 "$MENU_HINT"; then
  # The screen is whole once its hint line stands: a refresh takes it here.
  if [ "${UPDATE_GOLDEN:-}" = 1 ]; then
    screen >"$FIXTURE" && echo "updated $FIXTURE"
  fi
  if wait_for "main screen as the fixture" screen_is_fixture; then
    rm -f "$FIXTURE.actual"
  else
    screen >"$FIXTURE.actual" && echo "what was shown: $FIXTURE.actual"
    diff <(screen) "$FIXTURE"
  fi
  [ "$(tmx display -p -t main '#{cursor_flag}')" = 0 ] || fail "cursor shown on the main screen"
  highlighted Type || fail "Type not black on light grey: $(look_of 20 Type)"
  normal_item Input || fail "Input not light grey on black: $(look_of 20 Input)"
  bright_help Select || fail "help line not bright white on black: $(look_of 21 Select)"
  [ "$(look_of 0 "C O R V I D")" = "fg=37 bg=40 bold=0" ] ||
    fail "banner not light grey on black: $(look_of 0 "C O R V I D")"

  # Right and Left move the highlight and the help line.
  press Right
  wait_for "help of Input" row_is 21 "Input data from the keyboard or data file" &&
    { highlighted Input && normal_item Type || fail "highlight did not move to Input"; }
  press Left
  wait_for "help of Type again" row_is 21 "Select the type of graph to create" &&
    { highlighted Type && normal_item Input || fail "highlight did not move back to Type"; }

  # Type, Bar chart.
  press t
  wait_for "type menu" row_is 21 "Create an XY graph (requires Numeric X values and Numeric Y values)"
  press b
  wait_for "Bar chart in the graph type field" cells_are 5 14 "Bar chart" 26
  wait_for "main menu after Type" row_is 21 "Select the type of graph to create"

  # Delete, Graph: every default back, the whole screen drawn again.
  press d
  wait_for "delete menu" row_is 21 "Reset data set A"
  press g
  wait_for "XY Graph in the graph type field" cells_are 5 14 "XY Graph" 26
  wait_for "main screen redrawn" frame_is_fixture
  wait_for "main menu after Delete" row_is 21 "Reset graph parameters"

  # View: the graphics page takes the terminal; a key brings back the whole
  # main screen, every cell drawn again.
  press v
  wait_for "graphics page shown" row_is_not 24 "$MENU_HINT"
  press Space
  wait_for "main screen back after View" frame_is_fixture || diff <(screen) "$FIXTURE"
  wait_for "main menu after View" row_is 21 "View the current graph"

  # Quit: a key other than y stays, y ends.
  press q
  wait_for "quit question" row_is 20 "Are you sure?"
  press Escape
  wait_for "main menu after a refused quit" row_is 21 "Return to DOS"
  press q
  wait_for "quit question again" row_is 20 "Are you sure?"
  press y
  check_ended 0
fi

# --- Ctrl-C at a prompt ends the program ----------------------------------
if start_session prompt 80 25 && wait_for "main screen" row_is 24 "$MENU_HINT"; then
  press p
  if wait_for "plot file prompt" row_starts 20 "Enter the name of the plot file"; then
    at=$(row 20)
    [ "$(tmx display -p -t prompt '#{cursor_flag} #{cursor_y} #{cursor_x}')" = "1 20 $((${#at} + 1))" ] ||
      fail "cursor not shown after the prompt: $(tmx display -p -t prompt '#{cursor_flag} #{cursor_y} #{cursor_x}')"
    # Typed UTF-8 comes back as code page 437; the euro sign has no code
    # there and is refused.
    type_text "a€é"
    wait_for "typed text echoed" row_is 20 "$at aé"
    press C-c
    check_ended 1
  fi
fi

# --- Signals: the terminal comes back however the program is ended -------
# (SIGINT is left out: the shell would take it for its own Ctrl-C and not
# report; the handler is the same for all of them.)
if start_session signals 80 25; then
  for sig in TERM HUP QUIT SEGV ABRT; do
    wait_for "main screen before SIG$sig" row_is 24 "$MENU_HINT" &&
      wait_for "pid before SIG$sig" test -s "$WORK/pid" || break
    kill -s "$sig" "$(cat "$WORK/pid")"
    check_ended $((128 + $(kill -l "$sig")))
    press "clear; sh $WORK/run.sh" Enter
  done
  press q y
fi

# --- Too small: 60 x 20 -----------------------------------------------------
NOTICE="corvid needs a terminal of at least 80 x 25; this one is 60 x 20. Enlarge it or press Ctrl-C to quit."
if start_session small 60 20 && wait_for "too-small notice" pane_text_has "$NOTICE"; then
  # Keys typed while the page cannot be seen do nothing (Quit, yes).
  before=$(bytes_read)
  press q y
  wait_for "the program to take the keys" has_read $((before + 2))
  tmx resize-window -t small -x 80 -y 25
  if ! wait_for "main screen once enlarged" screen_is_fixture; then
    diff <(screen) "$FIXTURE"
  fi
  tmx resize-window -t small -x 60 -y 20
  wait_for "notice again once shrunk" pane_text_has "$NOTICE"
  press C-c
  check_ended 1
fi

finish
