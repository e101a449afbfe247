#!/bin/bash
# Whole program in a real terminal, used as a hostile user would: Xtract and
# Input given a FIFO, a link to /dev/zero and a file of a gigabyte; Save over
# links to a FIFO, to /dev/null and to nothing; names with nothing before the
# extension; a paste of thousands of refused keys; a Save ended by a signal;
# a stop and fg while View shows its page. Each gets its message at
# once, nothing on the disk is destroyed, and the program goes on answering.
# Usage: hostile_files_test.sh <path-to-corvid>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"

CANT_OPEN_SAVE="Can't open save file...press any key to continue"
CANT_OPEN_PLOT="Can't open plot file...press any key to continue"
CANT_OPEN_INPUT="Can't open input file...press any key to continue"
SAVE_PROMPT="Enter the name of the file to store the current graph state [.SAV]:"
XTRACT_PROMPT="Enter the name of the save file to be restored [.SAV]:"

cd "$WORK" || exit 1
mkfifo fifo.sav fifo.dat reader.sav
ln -s /dev/zero zero.sav
ln -s /dev/zero zero.dat
truncate -s 1G sparse.sav
ln -s fifo.sav tofifo.sav
ln -s /dev/null null.sav
ln -s made.sav dangling.sav
printf 'DS' >.SAV
root_had_sav=$([ -e /.SAV ] && echo yes || echo no)

# No temporary file is left anywhere in the work directory.
no_temporary() { [ -z "$(find "$WORK" -maxdepth 1 -name '.~*')" ]; }
row_20_is() { row_is 20 "$1"; }
# The message of a command on row 20, then a key, and the menu is back.
message_then_key() {
  wait_for "\"$1\" $2" row_20_is "$1" || return
  type_text " "
  wait_for "the menu after \"$1\" $2" row_is_not 20 "$1"
}
# A command that asks for a name, the name typed, its message.
with_name() { # KEYS PROMPT NAME MESSAGE
  type_text "$1"
  wait_text "$2" || return
  type_line "$3"
  message_then_key "$4" "for \"$3\""
}

start_corvid || finish

# Reading: what is no regular file, or far larger than any save file, is
# refused at once; the old state stays.
for name in fifo zero sparse; do
  with_name x "$XTRACT_PROMPT" "$name" "$CANT_OPEN_SAVE"
done
for name in fifo zero; do
  with_name iadn "Enter the name of the data file [.DAT]:" "$name" "$CANT_OPEN_INPUT"
done
pane_has "Data set A: Number of points = 0" || fail "set A changed"

# Names with nothing before the extension: the commands' own messages, no
# hidden file written, none read.
for name in "" "   " "C:" '\'; do
  with_name s "$SAVE_PROMPT" "$name" "$CANT_OPEN_SAVE"
done
with_name x "$XTRACT_PROMPT" "" "$CANT_OPEN_SAVE"
with_name p "Enter the name of the plot file to be created [.PLT]:" "" "$CANT_OPEN_PLOT"
[ "$(cat .SAV)" = DS ] || fail ".SAV was written over"
[ -e .PLT ] && fail ".PLT was written"
[ "$root_had_sav" = no ] && [ -e /.SAV ] && fail "/.SAV was written at the root"

# Writing: a FIFO nobody reads is refused; one with a reader gets the file;
# /dev/null takes it and stays; a dangling link gets its file made.
with_name s "$SAVE_PROMPT" tofifo "$CANT_OPEN_SAVE"
cat reader.sav >got.txt &
reader=$!
for name in reader null dangling; do
  type_text s
  wait_text "$SAVE_PROMPT" || finish
  type_line "$name"
  wait_for "Save to $name done" row_is 21 "Save current data and graph settings in a file"
done
wait "$reader"
head -c 4 got.txt | grep -qF '"DS"' || fail "the FIFO's reader got no save file"
[ -p fifo.sav ] && [ -p reader.sav ] || fail "a FIFO was replaced"
[ -L null.sav ] && [ -c /dev/null ] || fail "the link to /dev/null or the device was replaced"
[ -L dangling.sav ] && [ -f made.sav ] || fail "the dangling link was not followed"
no_temporary || fail "a temporary file was left: $(ls -A)"

# A paste of 5,000 characters at the graph title prompt, which takes 34:
# the rest beep, and the program is at once ready for the next key.
type_text otg
wait_text "Enter the overall graph title:" || finish
paste=$(printf 'abcdefghij%.0s' $(seq 500))
type_text "$paste"
press Enter
wait_for "the titles menu after the paste" row_is 21 "Set the overall graph title" || finish
# The field shows the first 25 of them.
pane_has "Graph title: ${paste:0:25}" || fail "the title is not the paste's start"
press Escape q q
# 300 letters the main menu does not know, then Save.
type_text "$(printf 'z%.0s' $(seq 300))s"
wait_text "$SAVE_PROMPT" || finish
press Escape Enter
message_then_key "$CANT_OPEN_SAVE" "after the refused letters"

type_text qy
wait_ended 0

# View in a shell with job control: stopped (SIGTSTP), then fg (SIGCONT).
# The page comes back without a key.
new_session job 80 25 "env PS1='$ ' bash --norc --noprofile -i"
wait_text '$' || finish
type_line "TERM=$TERMTYPE '$BIN'"
wait_for "the main screen of corvid under bash" main_screen_shown || finish
type_text v
wait_for "the View page" pane_has_braille || finish
pid=$(pgrep -P "$(tmx display -p -t "$SESSION" '#{pane_pid}')" -x corvid)
[ -n "$pid" ] || fail "no corvid process found"
kill -TSTP "$pid"
wait_text "Stopped" || finish
type_line fg
wait_for "the View page again after fg" pane_has_braille
type_text " "
wait_for "the main screen after View" main_screen_shown
type_text qy
wait_for "corvid to end under bash" pane_has '$'
tmx kill-session -t job

# A Save ended by SIGTERM or SIGHUP leaves no temporary file, and one left
# by a killed run is taken over and removed by the next Save.
printf 'old' >state.SAV
for sig in TERM HUP TERM HUP; do
  tmx kill-session -t corvid
  start_corvid || finish
  pid=$(pgrep -P "$(tmx display -p -t "$SESSION" '#{pane_pid}')" -x corvid)
  type_text s
  wait_text "$SAVE_PROMPT" || finish
  type_line state
  kill -"$sig" "$pid"
  wait_for "corvid ended by SIG$sig" test -s "$WORK/corvid.status" || finish
  no_temporary || fail "SIG$sig left a temporary file: $(ls -A)"
  head -c 4 state.SAV | grep -qE '^("DS"|old)' || fail "state.SAV destroyed by SIG$sig"
done
printf 'half' >.~state.SAV.tmp
tmx kill-session -t corvid
start_corvid || finish
type_text s
wait_text "$SAVE_PROMPT" || finish
type_line state
wait_for "Save done" row_is 21 "Save current data and graph settings in a file"
no_temporary || fail "the stale temporary file is still there"
head -c 4 state.SAV | grep -qF '"DS"' || fail "state.SAV not written"
type_text qy
wait_ended 0
finish
