#!/bin/bash
# The real corvid in a real terminal (tmux): Text-Numeric data typed at the
# keyboard into sets A and B, then for each of the bar, stacked bar, line and
# pie charts: the type chosen, Plot to a file that must match its golden byte
# for byte, and View, from which one key returns to the main screen.
# Usage: chart_types_test.sh <path-to-corvid>
set -u
unset LC_ALL
export LANG=C.UTF-8

bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/fixtures/chart_types
work=$(mktemp -d /tmp/corvid-e2e-XXXXXX)
sock="corvid-chart-types-$$"

tmx() {
  env -i PATH="$PATH" HOME="$work" LANG=C.UTF-8 ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} tmux -L "$sock" -f "$work/tmux.conf" "$@"
}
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

# Waits until the screen shows the text (a fixed string), or stops showing it.
wait_for() {
  local text=$1 tries=${2:-100}
  for ((i = 0; i < tries; i++)); do
    screen | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  return 1
}
wait_gone() {
  local text=$1 tries=${2:-100}
  for ((i = 0; i < tries; i++)); do
    screen | grep -qF -- "$text" || return 0
    sleep 0.1
  done
  return 1
}

keys() { tmx send-keys -t e2e -l -- "$1"; }
enter() { tmx send-keys -t e2e Enter; }

# One point at the keyboard: its label, then its value.
point() {
  local n=$1 label=$2 value=$3
  wait_for "Enter label for point $n:" || fail "no label prompt for point $n"
  keys "$label"
  enter
  wait_for "Enter value for point $n:" || fail "no value prompt for point $n"
  keys "$value"
  enter
}

# Input, the set, Keyboard, Text-Numeric, the points, Ctrl-Z and Enter.
input_set() {
  local set=$1 count=$2
  shift 2
  keys "i${set}kt"
  wait_for "Type Ctrl Z <RET> when done..." || fail "no keyboard entry for set $set"
  local n=1
  while (($# >= 2)); do
    point "$n" "$1" "$2"
    shift 2
    n=$((n + 1))
  done
  wait_for "Enter label for point $n:" || fail "no label prompt for point $n"
  tmx send-keys -t e2e C-z
  enter
  wait_for "$count points read... Press any key to continue" || fail "set $set: no count message"
  keys " "
  wait_for "Number of points = $count" || fail "set $set field not redrawn"
}

# Type, the chart's letter in the type menu, and the type field shows it.
choose_type() {
  keys "t$1"
  wait_for "Graph type: $2 " || fail "graph type $2 not shown"
}

plot_and_compare() {
  local name=$1
  keys "p"
  wait_for "Enter the name of the plot file to be created [.PLT]:" || fail "no plot prompt"
  keys "$name"
  enter
  for ((i = 0; i < 50; i++)); do [ -f "$work/$name.PLT" ] && break; sleep 0.1; done
  [ -f "$work/$name.PLT" ] || fail "no $name.PLT written"
  # The menu comes back over the prompt once the file is closed.
  wait_for "Store graph in a plot file to be plotted with Scrivo" || fail "no menu after Plot"
  cmp "$work/$name.PLT" "$fixtures/$name.plt" || {
    diff <(tr -d '\r' <"$work/$name.PLT") <(tr -d '\r' <"$fixtures/$name.plt") | head -20
    fail "$name.PLT differs from its golden"
  }
}

# View leaves the text screen for the graphics page; one key brings the main
# screen back.
view_and_return() {
  local name=$1
  keys "v"
  wait_gone "C O R V I D" || fail "$name: View did not leave the main screen"
  sleep 0.3
  keys " "
  wait_for "C O R V I D" || fail "$name: no main screen after one key in View"
  wait_for "View the current graph" || fail "$name: main menu not on View after View"
  # The whole main screen is drawn again, nothing of the picture left: it is
  # the start-up screen but for the type, the two set fields and the help line.
  local others='6d;14d;15d;22d'
  diff <(tmx capture-pane -p -N -t e2e | sed "$others") <(sed "$others" "$here/fixtures/main_screen.txt") ||
    fail "$name: the main screen after View is not whole"
}

cat >"$work/tmux.conf" <<'EOF'
set -g status off
set -g remain-on-exit on
set -g default-terminal "tmux-256color"
EOF

tmx new-session -d -s e2e -x 80 -y 25 -c "$work" "$bin" || fail "tmux did not start"
wait_for "C O R V I D" 100 || fail "corvid did not show its main screen"

input_set a 3 Jan 4 Feb 7 Mar 5
input_set b 2 Feb 6 Apr 3

choose_type b "Bar chart"
plot_and_compare bar
view_and_return bar

choose_type s "Stacked Bar chart"
plot_and_compare stacked
view_and_return stacked

choose_type l "Line Graph"
plot_and_compare line
view_and_return line

choose_type p "Pie chart"
plot_and_compare pie
view_and_return pie

keys "qy"
for ((i = 0; i < 50; i++)); do
  [ "$(tmx display-message -p -t e2e '#{pane_dead}')" = 1 ] && break
  sleep 0.1
done
[ "$(tmx display-message -p -t e2e '#{pane_dead}')" = 1 ] || fail "corvid did not end after Quit"
echo "PASS"
