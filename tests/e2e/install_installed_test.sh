#!/bin/bash
# The install step: `cmake --install` into a staging DESTDIR puts corvid,
# penplot and the corvid-install launcher on the PATH, the installer beside
# its sample library in its private folder, and the manual pages (the
# installer's under the launcher's name); no `install` on the PATH. The
# launcher, found on the PATH or through a link, starts the installed
# program in a terminal (tmux) from another folder: it finds its library
# there and ends as asked. The Makefile's install target is phony and passes
# PREFIX and DESTDIR on.
# Usage: install_installed_test.sh <path-to-install> <build-folder>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
. "$E2E_DIR/lib/install_run.sh"
SOURCE_DIR=$(cd "$E2E_DIR/../.." && pwd)
STAGE=$WORK/stage
PREFIX=/usr/local
ROOT=$STAGE$PREFIX

if ! DESTDIR=$STAGE cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$WORK/install.log" 2>&1; then
  cat "$WORK/install.log"
  fail "cmake --install failed"
  finish
fi

for f in bin/corvid bin/corvid-install bin/penplot lib/corvid/install; do
  [ -f "$ROOT/$f" ] && [ -x "$ROOT/$f" ] || fail "no program $PREFIX/$f"
done
[ ! -e "$ROOT/bin/install" ] || fail "an install on the PATH"
cmp -s "$ROOT/lib/corvid/install" "$BIN" || fail "the installed program is not the one built"
cmp -s "$ROOT/lib/corvid/INSTALL.DLB" "$SAMPLE_LIBRARY" || fail "the sample library is not beside the installed program"
cmp -s "$ROOT/lib/corvid/corvid-emulator" "$(dirname "$BIN")/corvid-emulator" ||
  fail "the emulator's program is not beside the installed program"
[ -x "$ROOT/lib/corvid/corvid-emulator" ] || fail "the installed corvid-emulator cannot be run"
# check_manpage NAME TITLE: the installed page NAME.1 is the one headed
# TITLE, and groff finds no fault in it.
check_manpage() {
  local page=$ROOT/share/man/man1/$1.1
  if [ ! -f "$page" ]; then
    fail "no manual page $PREFIX/share/man/man1/$1.1"
    return
  fi
  grep -q "^\.TH $2 1" "$page" || fail "the manual page $1.1 is not $1's"
  if command -v groff >/dev/null; then
    warnings=$(groff -man -t -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "the manual page $1.1 has faults: $warnings"
  fi
}
check_manpage corvid-install CORVID-INSTALL
check_manpage corvid CORVID
check_manpage penplot PENPLOT
"$ROOT/bin/penplot" --version | grep -qx "penplot 1.0.0" || fail "the installed penplot does not run"
printf 'Jan,4\nFeb,7\n' >"$WORK/two.csv"
out=$(cd "$ELSEWHERE" && "$ROOT/bin/corvid" --csv "$WORK/two.csv" --export -o "$WORK/two.svg" 2>&1)
[ $? = 0 ] && grep -q "<svg" "$WORK/two.svg" || fail "the installed corvid --export: $out"
out=$(cd "$ELSEWHERE" && "$ROOT/bin/corvid" --csv "$WORK/two.csv" --export -o "$WORK/two.png" 2>&1)
[ $? = 0 ] && [ "$(head -c 4 "$WORK/two.png" | tail -c 3)" = PNG ] || fail "the installed corvid --export png: $out"
# The installed penplot, in bin/, runs module code in the emulator of the
# private folder: the serial plotter's module sends its commands.
image=$BUILD_DIR/drivers/serplot.drv
size=$(od -An -tu2 -j26 -N2 "$image" | tr -d ' ')
[ "$size" = 0 ] && size=$(stat -c %s "$image")
{ printf "\\x$(printf %02x $((size & 255)))\\x$(printf %02x $((size >> 8)))"; head -c "$size" "$image"; } >"$WORK/SERIAL.CNF"
printf 'MA 1.000 1.000\r\nPA 3.000 1.000\r\n' >"$WORK/line.PLT"
out=$(cd "$WORK" && "$ROOT/bin/penplot" line.PLT --device SERIAL.CNF --port COM1=line.hpg 2>&1)
[ $? = 0 ] && [ "$(head -c 8 "$WORK/line.hpg")" = "IN;VS38;" ] || fail "the installed penplot --device: $out"
# Nothing outside the prefix.
outside=$(cd "$STAGE" && find . -type f ! -path ".$PREFIX/*")
[ -z "$outside" ] || fail "installed outside $PREFIX: $outside"

# Without a terminal the program says why; that it says it shows that the
# launcher, also through a link, reached the program.
ln -s "$ROOT/bin/corvid-install" "$WORK/linked-launcher"
for launcher in "$ROOT/bin/corvid-install" "$WORK/linked-launcher"; do
  out=$(cd "$ELSEWHERE" && "$launcher" </dev/null 2>&1 >/dev/null)
  status=$?
  [ "$status" = 1 ] && [ "$out" = "install: needs a terminal for its standard input and output" ] ||
    fail "$launcher without a terminal: status $status, \"$out\""
done

# In a terminal: the launcher from the PATH, arguments handed on (/c: the
# device menu), the library found beside the installed program.
cat >"$WORK/launch.sh" <<LAUNCH
PATH="$ROOT/bin:\$PATH" exec corvid-install "\$@"
LAUNCH
if run_program launcher sh "$WORK/launch.sh" /c &&
   wait_asked "Enter option number (Esc or 1 to 4): 1"; then
  row_is 1 "                  │ INSTALL Version 4.10  DLB: SAMPLE 1.00 │" || fail "banner's version line: $(row 1)"
  press Escape
  check_ended 0 "Normal Termination"
fi

# make install: phony although a folder is called install, and PREFIX and
# DESTDIR reach cmake --install.
plan=$(make -s -n -C "$SOURCE_DIR" install BUILD="$BUILD_DIR" PREFIX=/opt/x DESTDIR=/tmp/y 2>&1)
grep -qxF "DESTDIR=\"/tmp/y\" cmake --install $BUILD_DIR --prefix \"/opt/x\"" <<<"$plan" ||
  fail "make install does not run cmake --install with PREFIX and DESTDIR: $plan"

finish
