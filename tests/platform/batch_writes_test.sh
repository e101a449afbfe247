#!/bin/bash
# The runs of penplot and corvid from the command line, as a user meets them
# when something goes wrong: a signal in the middle of the write, an output
# that is an input, a link another user planted in a shared folder, a plot
# size too small for a page. Each time the old files stay whole and nothing
# is left beside them.
# Usage: batch_writes_test.sh <corvid> <penplot>
set -u
. "$(dirname "$0")/../e2e/lib/checks.sh"
CORVID=$(realpath "${1:?usage: $0 <corvid> <penplot>}")
PENPLOT=$(realpath "${2:?}")
WORK=$(mktemp -d /tmp/batch-writes-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
command -v strace >/dev/null || { fail "no strace, which raises the signals of the first cases (scripts/deps.sh)"; finish; }

# run PROGRAM ARGS...: its status in $status, its standard error in err
# (and nothing from the shell when a signal ends it).
run() {
  { "$@" </dev/null >out 2>err; status=$?; } 2>/dev/null
}
# raise_at_sync SIGNAL PROGRAM ARGS...: the run, with SIGNAL raised as the
# program enters fdatasync(2), which a write calls just before it renames
# its temporary file over the old one: the one moment the temporary file is
# whole and not yet in place, every time. (The programs are static, so the
# signal comes from a tracer rather than a preloaded library.)
raise_at_sync() {
  local sig=$1
  shift
  run strace -qqq -f -o /dev/null -e trace=fdatasync -e inject=fdatasync:signal="$sig" "$@"
}
no_temporary() { [ -z "$(find "$WORK" -name '.~*')" ]; }

printf 'Jan,4,\r\nFeb,7,6\r\nMar,5\r\n' >sales.csv
"$CORVID" --csv sales.csv -o sales.SAV 2>err || fail "no save file to start from: $(cat err)"
printf 'MA 1 1\r\nPA 3 1\r\nPA 3 2\r\n' >chart.PLT

# --- A signal while the output is written ------------------------------------
# The old output stays as it was, no temporary file is left, and the run
# ends by the signal, as its parent expects.
for sig in TERM HUP INT; do
  number=$(kill -l "$sig")
  while IFS='|' read -r out args; do
    printf 'old' >"$out"
    # shellcheck disable=SC2086
    raise_at_sync "$number" $args
    [ "$status" = $((128 + number)) ] || fail "SIG$sig during $args: status $status: $(cat err)"
    [ "$(cat "$out")" = old ] || fail "SIG$sig during $args: $out was replaced"
    no_temporary || fail "SIG$sig during $args: a temporary file was left: $(ls -A)"
  done <<CASES
old.svg|$PENPLOT chart.PLT -o old.svg
old.PLT|$CORVID --plot sales.SAV -o old.PLT
old.svg|$CORVID --export sales.SAV -o old.svg
old.SAV|$CORVID --csv sales.csv -o old.SAV
CASES
done
# Ignored when the run began (nohup), the signal stays ignored.
(trap '' HUP; raise_at_sync "$(kill -l HUP)" "$PENPLOT" chart.PLT -o old.svg)
grep -q '^<?xml' old.svg || fail "penplot under nohup did not write old.svg"

# --- An output that is the same file as an input -----------------------------
ln sales.csv hard.csv
ln -s sales.SAV link.SAV
ln -s sales.SAV sav.svg
ln -s chart.PLT link.svg
cp sales.csv sales.before
cp sales.SAV sales.SAV.before
cp chart.PLT chart.before
printf '\xb0\x00' >KEEP.CNF
while IFS='|' read -r input output args; do
  # shellcheck disable=SC2086
  run $args
  program=${args%% *}
  [ "$status" = 2 ] || fail "$args: status $status, not 2"
  [ "$(cat err)" = "${program##*/}: $output: the output is the input file $input; nothing written" ] ||
    fail "$args: said $(cat err)"
done <<CASES
sales.csv|sales.csv|$CORVID --csv sales.csv -o sales.csv
sales.csv|SALES.CSV|$CORVID --csv sales.csv -o SALES.CSV
sales.csv|hard.csv|$CORVID --csv sales.csv --plot -o hard.csv
sales.SAV|sales.SAV|$CORVID --plot sales.SAV -o sales.SAV
link.SAV|sales.SAV|$CORVID --plot link.SAV -o sales.SAV
sales.SAV|sav.svg|$CORVID --export sales.SAV -o sav.svg
chart.PLT|chart.PLT|$PENPLOT chart.PLT -o chart.PLT --format svg
chart.PLT|link.svg|$PENPLOT chart.PLT -o link.svg
KEEP.CNF|KEEP.CNF|$PENPLOT chart.PLT -c KEEP.CNF -o KEEP.CNF --format svg
CASES
cmp -s sales.csv sales.before && cmp -s sales.SAV sales.SAV.before && cmp -s chart.PLT chart.before &&
  [ "$(od -An -tx1 KEEP.CNF)" = " b0 00" ] || fail "an input was written over"
[ -L link.SAV ] && [ -L sav.svg ] && [ -L link.svg ] || fail "a link to an input was replaced"
no_temporary || fail "a temporary file was left: $(ls -A)"

# --- A link another user planted in a shared folder --------------------------
# (the kernel's rule for sticky folders, kept whatever the host's setting)
if [ "$(id -u)" = 0 ]; then
  mkdir shared && chmod 1777 shared
  printf 'precious' >precious.txt
  for name in planted.svg planted.PLT planted.SAV; do
    ln -s ../precious.txt "shared/$name" && chown -h 65534:65534 "shared/$name"
  done
  while IFS='|' read -r message args; do
    # shellcheck disable=SC2086
    run $args
    [ "$(cat err)" = "$message" ] || fail "$args: said $(cat err)"
    [ "$status" != 0 ] || fail "$args: status 0"
  done <<CASES
penplot: shared/planted.svg: cannot be written|$PENPLOT chart.PLT -o shared/planted.svg
corvid: shared/planted.PLT: can't open plot file: permission denied|$CORVID --plot sales.SAV -o shared/planted.PLT
corvid: shared/planted.SAV: can't open save file: permission denied|$CORVID --csv sales.csv -o shared/planted.SAV
CASES
  [ "$(cat precious.txt)" = precious ] || fail "a planted link led a write to precious.txt"
  # One's own link there is followed.
  ln -s ../mine.svg shared/mine.svg
  run "$PENPLOT" chart.PLT -o shared/mine.svg
  [ "$status" = 0 ] && [ -L shared/mine.svg ] && grep -q '^<?xml' mine.svg || fail "one's own link was not followed"
else
  echo "SKIP: planted links need another user's links, made as root"
fi

# --- penplot: a plot size under 0.1 inch is no page --------------------------
# (the configuration as install writes it: the length word, the flags, the
# plot size as two floats, the pens, the mark)
config() {  # config XWID-BYTES YWID-BYTES NAME
  { printf '\xb0\x00\x00\x00'; head -c 146 /dev/zero; printf "$1$2"; head -c 4 /dev/zero
    printf '\x06\x00'; head -c 12 /dev/zero; printf 'DR'; } >"$3"
}
config '\x00\x00\x20\x41' '\xee\xe3\x6c\x00' TINY.CNF   # 10 x 1e-38
config '\x00\x00\x20\x41' '\xcd\xcc\xcc\x3d' LEAST.CNF  # 10 x 0.1
run "$PENPLOT" chart.PLT -o old.svg -c TINY.CNF
[ "$status" = 2 ] && [ "$(cat err)" = "penplot: TINY.CNF: the device's plot size 10 x 1e-038 inches is under 0.1 inch" ] ||
  fail "a plot size of 1e-38 inches: status $status: $(cat err)"
run "$PENPLOT" chart.PLT -o least.svg -c LEAST.CNF
[ "$status" = 0 ] && [ -s least.svg ] || fail "a plot size of 0.1 inch: status $status: $(cat err)"

finish
