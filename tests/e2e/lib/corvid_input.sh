# Typing a data set into corvid at the keyboard (sourced after
# tmux_session.sh, so ctest does not run it).

# point N LABEL VALUE: one point at the keyboard, its label then its value.
point() {
  local n=$1 label=$2 value=$3
  wait_for "the label prompt for point $n" pane_has "Enter label for point $n:" || finish
  type_line "$label"
  wait_for "the value prompt for point $n" pane_has "Enter value for point $n:" || finish
  type_line "$value"
}

# input_set SET COUNT LABEL VALUE...: Input, the set, Keyboard,
# Text-Numeric, the points, Ctrl-Z and Enter; back in the main menu with the
# set's field redrawn.
input_set() {
  local set=$1 count=$2
  shift 2
  type_text "i${set}kt"
  wait_for "keyboard entry for set $set" pane_has "Type Ctrl Z <RET> when done..." || finish
  local n=1
  while (($# >= 2)); do
    point "$n" "$1" "$2"
    shift 2
    n=$((n + 1))
  done
  wait_for "the label prompt for point $n" pane_has "Enter label for point $n:" || finish
  press C-z Enter
  wait_for "set $set: the count message" pane_has "$count points read... Press any key to continue" || finish
  type_text " "
  wait_for "set $set field redrawn" pane_has "Number of points = $count" || finish
}
