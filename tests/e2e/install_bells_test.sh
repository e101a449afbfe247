#!/bin/bash
# A termination signal while a device's installation rings its bells ends
# install at once with "Installation aborted" and status 1: the routine
# goes no further, and nothing is written.
# Usage: install_bells_test.sh <path-to-install> <build-folder>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
. "$E2E_DIR/lib/install_run.sh"
MODULE=$BUILD_DIR/tests/install/fixtures/modules/bells.drv
DLB_BUILD=$BUILD_DIR/tools/dlb_build
[ -f "$MODULE" ] && [ -x "$DLB_BUILD" ] || { echo "FAIL: no $MODULE or $DLB_BUILD"; exit 1; }
program_copy "$WORK/prog"
cat >"$WORK/bells.manifest" <<'MANIFEST'
header new 10 BELLS 1.00
module BELLS bells.drv
device Bells in one string
device Bells in many calls
device Bells every way
device Bells then a word
MANIFEST
"$DLB_BUILD" "$WORK/bells.manifest" "$WORK/prog/INSTALL.DLB" --modules "$(dirname "$MODULE")" ||
  { echo "FAIL: the bells library could not be packed"; exit 1; }

# The fourth device in the sorted list is "Bells then a word".
if run_program bells "$WORK/prog/install" && wait_asked "Enter option (Esc, or 1 to 4): P" &&
   wait_for "the program's pid" test -s "$WORK/pid"; then
  answer 4
  if wait_text "Ringing"; then
    # The key starts a second of bells; the signal comes in its midst.
    press x
    sleep 0.3
    kill -s TERM "$(cat "$WORK/pid")"
    check_ended 1 "Installation aborted"
    pane_lacks "Rung" || fail "the routine went on after the signal"
  fi
fi
[ ! -e "$WORK/prog/INSTALL.CNF" ] || fail "a configuration was written on the way out"

finish
