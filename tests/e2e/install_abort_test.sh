#!/bin/bash
# The installer's other ways out, in a real terminal (tmux): Ctrl-C at the
# menu, at a device's installation question and a termination signal from
# outside end with "Installation aborted" and status 1, writing nothing; a
# program without its library ends with the fatal message naming the
# library's path. In every case the last text stays readable and the
# terminal is usable afterwards.
# Usage: install_abort_test.sh <path-to-install> <build-folder>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
. "$E2E_DIR/lib/install_run.sh"
program_copy "$WORK/prog" with-library
PROGRAM=$WORK/prog/install
LIST_PROMPT="Enter option (Esc,N, or 1 to 30): N"

# --- Ctrl-C at the menu, with a device chosen and so changes unsaved -------
if run_program menu "$PROGRAM" && wait_asked "$LIST_PROMPT"; then
  answer 30
  if wait_asked "Enter option number (Esc or 1 to 6):"; then
    press C-c
    check_ended 1 "Installation aborted"
  fi
fi

# --- Ctrl-C while a device's installation waits for its answer --------------
if run_program question "$PROGRAM" && wait_asked "$LIST_PROMPT"; then
  answer 1
  if wait_text "Print mode - 1 = colour, 2 = black only:"; then
    press C-c
    check_ended 1 "Installation aborted"
  fi
fi

# --- A termination signal from outside, at the device list -------------------
if run_program signal "$PROGRAM" && wait_asked "$LIST_PROMPT" &&
   wait_for "the program's pid" test -s "$WORK/pid"; then
  kill -s TERM "$(cat "$WORK/pid")"
  check_ended 1 "Installation aborted"
fi

[ ! -e "$WORK/prog/INSTALL.CNF" ] || fail "a configuration was written on the way out"

# --- No library beside the program -------------------------------------------
program_copy "$WORK/nolib"
if run_program nolib "$WORK/nolib/install"; then
  check_ended 1 "Fatal error - Unable to open $WORK/nolib/INSTALL.DLB"
fi

finish
