#!/bin/bash
# Whole program in a real terminal: Input a data file into set A, Save,
# Delete Graph, Xtract, and set A is back; the save file is checked byte for
# byte. Usage: save_restore_test.sh <path-to-corvid>
set -u
bin=$(realpath "$1")
work=$(mktemp -d /tmp/corvid-e2e-XXXXXX)
sock="corvid-save-restore-$$"
tmx() { tmux -L "$sock" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tmx kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  tmx capture-pane -p -t e2e 2>/dev/null
  exit 1
}

screen() { tmx capture-pane -p -t e2e; }
row() { screen | sed -n "$(($1 + 1))p"; }

# Waits until the screen shows the text (a fixed string).
wait_for() {
  local text=$1 tries=${2:-100}
  for ((i = 0; i < tries; i++)); do
    screen | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  return 1
}

keys() { tmx send-keys -t e2e -l -- "$1"; }
enter() { tmx send-keys -t e2e Enter; }

printf '1,2\r\n3 4\r\n5 , 6\r\n' >"$work/data.dat"
cat >"$work/tmux.conf" <<'EOF'
set -g status off
set -g remain-on-exit on
set -g default-terminal "tmux-256color"
EOF

tmx new-session -d -s e2e -x 80 -y 25 -c "$work" "$bin" || fail "tmux did not start"

wait_for "C O R V I D" 100 || fail "corvid did not show its main screen"

# Input, set A, Data file, Numeric-Numeric, then the file name.
keys "iadn"
wait_for "Enter the name of the data file [.DAT]:" || fail "no data file prompt"
keys "data"
enter
wait_for "3 points read... Press any key to continue" || fail "no count message"
keys " "
wait_for "Data type = Numeric-Numeric" || fail "set A field not redrawn"
status_a=$(row 13)
echo "$status_a" | grep -qF "Data set A: Number of points = 3       Data type = Numeric-Numeric" ||
  fail "set A field: $status_a"

# Save.
keys "s"
wait_for "Enter the name of the file to store the current graph state [.SAV]:" || fail "no save prompt"
keys "state"
enter
for ((i = 0; i < 50; i++)); do [ -f "$work/state.SAV" ] && break; sleep 0.1; done
[ -f "$work/state.SAV" ] || fail "no state.SAV written"
sleep 0.2
printf '"DS" "" "" "" "set1.sym"\r\n0 3\r\n%s\r\n%s\r\n3 1 2 0\r\n1 2\r\n3 4\r\n5 6\r\n0 0 2 0\r\n0 0 2 0\r\n0 0 2 0\r\n0 0 2 0\r\n\032' \
  "6.000000 9.900000e+030 -9.900000e+030 -9.900000e+030 2 0" \
  "6.000000 9.900000e+030 -9.900000e+030 -9.900000e+030 2 0" >"$work/expected.sav"
cmp "$work/state.SAV" "$work/expected.sav" || {
  od -c "$work/state.SAV" | head -20
  fail "save file bytes differ"
}

# Delete Graph: set A is empty again.
keys "dg"
wait_for "Data set A: Number of points = 0" || fail "Delete Graph did not empty set A"
screen | grep -qF "Data type = Numeric-Numeric" && fail "set A still shows its kind after Delete"

# Xtract brings it back, and the whole main screen is drawn again.
keys "x"
wait_for "Enter the name of the save file to be restored [.SAV]:" || fail "no Xtract prompt"
keys "STATE"
enter
wait_for "Data set A: Number of points = 3" || fail "Xtract did not restore set A"
[ "$(row 13)" = "$status_a" ] || fail "set A field after Xtract: $(row 13)"
row 0 | grep -qF "C O R V I D" || fail "banner missing after Xtract"

# Quit.
keys "qy"
for ((i = 0; i < 50; i++)); do
  [ "$(tmx display-message -p -t e2e '#{pane_dead}')" = 1 ] && break
  sleep 0.1
done
[ "$(tmx display-message -p -t e2e '#{pane_dead}')" = 1 ] || fail "corvid did not end after Quit"
echo "PASS"
