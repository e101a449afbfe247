# The installer's side of the end-to-end tests (sourced, not run, after
# tmux_session.sh by each tests/e2e/install_*_test.sh, whose arguments are
# the path to install and the build folder). The program runs from a shell
# in its own session, started by its absolute path from another folder;
# afterwards the shell reports the exit status and whether the terminal
# modes are those from before, so every way out can be checked for a
# usable terminal and for the last text left readable on it.
BUILD_DIR=$(realpath "${2:?usage: $0 <path-to-install> <build-folder>}")
SAMPLE_LIBRARY=$(dirname "$BIN")/INSTALL.DLB
[ -f "$SAMPLE_LIBRARY" ] || { echo "FAIL: no sample library beside $BIN"; exit 1; }
# Where the shell stands when it starts the program: not the program's folder.
ELSEWHERE=$WORK/elsewhere
mkdir -p "$ELSEWHERE"

# program_copy DIR [with-library]: the program copied into DIR, with the
# emulator it runs installation routines in, and the sample library beside
# it when asked; the program writes its configuration beside itself, and
# that must not be the build tree.
program_copy() {
  mkdir -p "$1"
  cp "$BIN" "$1/install"
  cp "$(dirname "$BIN")/corvid-emulator" "$1/"
  [ -z "${2:-}" ] || cp "$SAMPLE_LIBRARY" "$1/INSTALL.DLB"
}

cat >"$WORK/run.sh" <<EOF
cd "$ELSEWHERE"
ulimit -c 0
rm -f "$WORK/pid"
stty -g > "$WORK/before"
sh -c 'echo \$\$ > "\$0"; exec "\$@"' "$WORK/pid" "\$@"
echo "status=\$?"
stty -g > "$WORK/after"
if cmp -s "$WORK/before" "$WORK/after"; then echo "modes=same"; else echo "modes=changed"; fi
EOF

# run_program NAME PROGRAM [ARG...]: a shell in an 80 x 25 session NAME,
# made the current one, running the program with the arguments (words
# without blanks) through run.sh.
run_program() {
  local name=$1
  shift
  new_session "$name" 80 25 "env TERM=$TERMTYPE PS1='$ ' sh" &&
    wait_for "shell prompt in $name" pane_has_line '\$' &&
    press "sh $WORK/run.sh $*" Enter
}

# The row the cursor stands on begins with the text: the question asked.
cursor_row() { tmx display -p -t "$SESSION" '#{cursor_y}'; }
asked() { row_starts "$(cursor_row)" "$1"; }
wait_asked() { wait_for "the question \"$1\"" asked "$1"; }
# A whole row, trailing blanks removed, is the fixed text.
pane_has_row() { screen_trimmed | grep -qxF -- "$1"; }
wait_row() { wait_for "the row \"$1\"" pane_has_row "$1"; }

# answer TEXT: types the answer and Enter.
answer() { type_line "$1"; }

# The program has ended with the status, its last text is still to be read
# on the normal screen, and the shell answers with the terminal as it was.
check_ended() {  # status last-text
  wait_for "exit status $1 in $SESSION" pane_has_line "status=$1" || return 1
  wait_for "terminal modes restored in $SESSION" pane_has_line "modes=same"
  [ "$(tmx display -p -t "$SESSION" '#{alternate_on}')" = 0 ] || fail "$SESSION: still on the alternate screen"
  pane_text_has "$2" || fail "$SESSION: \"$2\" not left on the screen"
  press "echo o''k" Enter
  wait_for "shell answers in $SESSION" pane_has_line "ok"
}
