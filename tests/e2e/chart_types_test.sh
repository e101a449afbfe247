#!/bin/bash
# The real corvid in a real terminal (tmux): Text-Numeric data typed at the
# keyboard into sets A and B, then for each of the bar, stacked bar, line and
# pie charts: the type chosen, Plot to a file that must match its golden byte
# for byte, and View, from which one key returns to the main screen.
# Usage: chart_types_test.sh <path-to-corvid>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
. "$(dirname "$0")/lib/corvid_input.sh"
goldens=$FIXTURES/chart_types

# Type, the chart's letter in the type menu, and the type field shows it.
choose_type() {
  type_text "t$1"
  wait_for "graph type $2 shown" pane_has "Graph type: $2 " || finish
}

plot_and_compare() {
  local name=$1
  type_text "p"
  wait_text "Enter the name of the plot file to be created [.PLT]:" || finish
  type_line "$name"
  wait_for "$name.PLT written" test -f "$WORK/$name.PLT" || finish
  # The menu comes back over the prompt once the file is closed.
  wait_for "the menu after Plot" pane_has "Store graph in a plot file to be plotted with Scrivo" || finish
  golden "$WORK/$name.PLT" "$goldens/$name.plt" || {
    diff <(tr -d '\r' <"$WORK/$name.PLT") <(tr -d '\r' <"$goldens/$name.plt") | head -20
    fail "$name.PLT differs from its golden"
  }
}

# The start-up screen but for the type, the two set fields and the help line.
others='6d;14d;15d;22d'
main_screen_whole() { diff -q <(screen | sed "$others") <(sed "$others" "$FIXTURES/main_screen.txt") >/dev/null; }

# View leaves the text screen for the graphics page; one key brings the main
# screen back.
view_and_return() {
  local name=$1
  type_text "v"
  wait_for "$name: View to leave the main screen" pane_lacks "C O R V I D" || finish
  # No pixels in tmux: the picture is braille.
  wait_for "$name: the picture in View" pane_has_braille || finish
  type_text " "
  wait_for "$name: the main screen after one key in View" pane_has "C O R V I D" || finish
  wait_for "$name: the main menu on View after View" pane_has "View the current graph" || finish
  # The whole main screen is drawn again, nothing of the picture left.
  if ! wait_for "$name: the main screen whole after View" main_screen_whole; then
    diff <(screen | sed "$others") <(sed "$others" "$FIXTURES/main_screen.txt")
  fi
}

start_corvid || finish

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

type_text "qy"
wait_ended 0
finish
