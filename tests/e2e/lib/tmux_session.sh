# The tmux side of the end-to-end tests (sourced, not run, by each
# tests/e2e/*_test.sh with the script's own arguments: the path to corvid).
# It gives the test a work directory, a tmux server of its own on a private
# socket, a clean environment in the panes, helpers to read the screen and
# send keys, and corvid started in an 80 x 25 session; everything goes when
# the script exits. The helpers act on the session named in SESSION, which
# new_session sets.
set -u
# Typed and shown text is UTF-8; nothing else of the caller's locale counts.
unset LC_ALL
export LANG=C.UTF-8

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
FIXTURES=$E2E_DIR/fixtures
. "$E2E_DIR/lib/checks.sh"

[ $# -ge 1 ] || { echo "usage: $0 <path-to-corvid>"; exit 2; }
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }
[ -x "$1" ] || { echo "FAIL: no program at $1"; exit 1; }
BIN=$(realpath "$1")
WORK=$(mktemp -d /tmp/corvid-e2e-XXXXXX)
SOCKET=corvid-e2e-$(basename "$0" .sh)-$$
SESSION=corvid
MENU_HINT="         Use arrow keys or first letter to indicate the desired option"

# The terminal type: tmux's own where it is described, else xterm's.
TERMTYPE=tmux-256color
infocmp "$TERMTYPE" >/dev/null 2>&1 || TERMTYPE=xterm-256color

# No status line to take a row; a pane whose program has ended stays, with
# what it last showed (a sanitizer's report, say) there to be printed. The
# server stays up without sessions until cleanup kills it: a server that
# exits with its last session is still going away when the next new-session
# reaches its socket, and that session then fails ("server exited
# unexpectedly").
cat >"$WORK/tmux.conf" <<CONF
set -s exit-empty off
set -g status off
set -g remain-on-exit on
set -g default-terminal "$TERMTYPE"
CONF

# tmux on the private socket. The server, and so every pane, gets a clean
# environment: only PATH, HOME (the work directory), LANG and the sanitizers'
# options, so that the instrumented build behaves as its tests ask.
tmx() {
  env -i PATH="$PATH" HOME="$WORK" LANG=C.UTF-8 \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
    ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    tmux -L "$SOCKET" -f "$WORK/tmux.conf" "$@"
}

cleanup() {
  tmx kill-server >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT

# What fail prints: the current session's screen as it stands.
show_state() {
  echo "--- screen of session $SESSION ---"
  tmx capture-pane -p -t "$SESSION" 2>/dev/null | sed 's/^/  |/'
  echo "---"
}

# --- Sessions ---------------------------------------------------------------
# new_session NAME WIDTH HEIGHT COMMAND: a detached session running the shell
# command in the work directory; it becomes the current session.
new_session() {
  SESSION=$1
  tmx new-session -d -s "$1" -x "$2" -y "$3" -c "$WORK" "$4" ||
    fail "tmux did not start session $1"
}

# start_corvid [TERM]: corvid in an 80 x 25 session "corvid" (the terminal
# type TERMTYPE unless given), waited for until its main screen is up; returns
# 1 if it never is. The shell around it writes its exit status to a file:
# tmux's own record of it (pane_dead_status) is not to be trusted, as a
# child that ends while tmux updates utmp can go unreaped.
start_corvid() {
  rm -f "$WORK/corvid.status"
  new_session corvid 80 25 "env TERM=${1:-$TERMTYPE} '$BIN'; echo \$? >'$WORK/corvid.status'" &&
    wait_for "the main screen of corvid" main_screen_shown
}

# The banner on the first row and the menu's hint on the last, which is
# drawn last.
main_screen_shown() {
  local s
  s=$(screen_trimmed)
  [[ "$(sed -n 1p <<<"$s")" == *"C O R V I D"* ]] && [ "$(sed -n 25p <<<"$s")" = "$MENU_HINT" ]
}

# corvid, as start_corvid started it, has ended with the status.
ended_with() { [ "$(cat "$WORK/corvid.status" 2>/dev/null)" = "$1" ]; }
wait_ended() {
  wait_for "corvid to end with status $1" ended_with "$1" || {
    echo "  its exit status: $(cat "$WORK/corvid.status" 2>/dev/null || echo "none, still running")"
    return 1
  }
}

# --- The screen ---------------------------------------------------------------
# Every cell of the pane, trailing blanks kept; and with them removed.
screen() { tmx capture-pane -p -N -t "$SESSION"; }
screen_trimmed() { screen | sed 's/ *$//'; }
# Row r (0-based), trailing blanks removed.
row() { screen | sed -n "$(($1 + 1))p" | sed 's/ *$//'; }
row_is() { [ "$(row "$1")" = "$2" ]; }
row_is_not() { ! row_is "$@"; }
row_starts() { [[ "$(row "$1")" == "$2"* ]]; }
# A fixed string somewhere on the screen, or nowhere.
pane_has() { screen_trimmed | grep -qF -- "$1"; }
pane_lacks() { ! pane_has "$1"; }
# A whole row (trailing blanks removed) matching the basic regular expression.
pane_has_line() { screen_trimmed | grep -qx -- "$1"; }
# The whole pane as one line with runs of blanks squeezed, for wrapped text.
pane_text_has() { screen | tr '\n' ' ' | tr -s ' ' | grep -qF -- "$1"; }
# Braille cells (U+2800 to U+28FF), which is how a picture shows in a
# terminal without pixels.
pane_has_braille() { screen | LC_ALL=C grep -q $'\xe2[\xa0-\xa3]'; }
# The pane cell for cell as the file, trailing blanks and all.
screen_is_file() { screen | cmp -s - "$1"; }

# wait_text TEXT: until the screen shows the fixed string.
wait_text() { wait_for "\"$1\" on the screen" pane_has "$1"; }

# --- Keys ---------------------------------------------------------------------
# press KEY...: tmux key names (Enter, Escape, C-z, Right) or plain letters.
press() { tmx send-keys -t "$SESSION" "$@"; }
# type_text TEXT: the characters as they stand; type_line adds Enter.
type_text() { tmx send-keys -t "$SESSION" -l -- "$1"; }
type_line() {
  type_text "$1"
  press Enter
}
