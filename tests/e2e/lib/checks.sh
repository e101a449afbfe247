# Checks for the end-to-end tests (sourced, not run): failures counted and
# reported with what the program showed at the time, polling with a time
# limit instead of fixed sleeps, and the verdict at the end.
#
# A sourcing script may define show_state; fail calls it to print what the
# program shows (the tmux tests print the pane).

failures=0
# A signal ends the test through the exit trap of the sourcing script, so
# that what it started (a tmux server, an X server) does not outlive it.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 141' PIPE
trap 'exit 143' TERM
# How long wait_for keeps trying, and how long it pauses between tries, in
# seconds. A slow machine or the instrumented build can be given more time
# through E2E_WAIT_SECONDS; a test whose checks are costly may poll less often.
WAIT_SECONDS=${E2E_WAIT_SECONDS:-15}
POLL_SECONDS=${POLL_SECONDS:-0.05}

# fail MESSAGE: one check failed; the test goes on, and finish reports it.
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
  if declare -F show_state >/dev/null; then show_state; fi
  return 1
}

# no_library_loaded WHAT COMMAND [ARG...]: the command, run once, opens no
# shared library while it runs. A dynamic program may have only those its
# start loads (LD_DEBUG tells them apart); a static one may open none at all
# (strace sees every open). Both kinds are checked to see the opens at all.
no_library_loaded() {
  local what=$1
  shift
  if readelf -l "$1" 2>/dev/null | grep -q "program interpreter"; then
    LD_DEBUG=files "$@" 2>loads.err || { fail "$what under LD_DEBUG: $(tail -1 loads.err)"; return 1; }
    ! grep "dynamically loaded" loads.err || fail "$what loaded a library while it ran"
    grep -q "needed by" loads.err || fail "LD_DEBUG said nothing: the check cannot see a load"
  else
    strace -f -qqq -o loads.trace -e trace=open,openat "$@" 2>loads.err ||
      { fail "$what under strace: $(tail -1 loads.err)"; return 1; }
    ! grep -E '\.so(\.[0-9]+)*"' loads.trace || fail "$what opened a library while it ran"
    grep -q "open" loads.trace || fail "strace saw no open: the check cannot see a load"
  fi
}

# wait_for WHAT COMMAND [ARG...]: runs the command until it succeeds, for up
# to WAIT_SECONDS (set it on the call for one wait of another length). On
# time-out it fails "timed out ...: WHAT" and returns 1. The deadline is in real
# time, so a loaded machine gets fewer tries rather than an endless wait, and
# the command always has one last try after the deadline. (The clock is read
# in microseconds, the decimal mark, whatever the locale's, taken out.)
wait_for() {
  local what=$1 deadline
  shift
  deadline=$(( ${EPOCHREALTIME//[!0-9]/} + WAIT_SECONDS * 1000000 ))
  while (( ${EPOCHREALTIME//[!0-9]/} < deadline )); do
    "$@" && return 0
    sleep "$POLL_SECONDS"
  done
  "$@" && return 0
  fail "timed out after ${WAIT_SECONDS} s: $what"
}

# golden MADE GOLDEN: true when the file a test made is its golden byte for
# byte. UPDATE_GOLDEN=1 first replaces the golden by what was made. On a
# difference what was made is kept beside the golden as GOLDEN.actual and
# its path printed; on agreement an old .actual goes.
golden() {
  local made=$1 golden=$2
  if [ "${UPDATE_GOLDEN:-}" = 1 ]; then
    cp "$made" "$golden" && echo "updated $golden"
  fi
  if cmp -s "$made" "$golden"; then
    rm -f "$golden.actual"
    return 0
  fi
  cp "$made" "$golden.actual" && echo "what was made: $golden.actual"
  return 1
}

# finish: the verdict, as the exit status. Also the way to stop early after
# a failure that leaves nothing sensible to check (`wait_for ... || finish`).
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}
