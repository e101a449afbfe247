#!/bin/bash
# Printers configured as a new user does it and plotted on: a 9-pin and a
# 24-pin dot matrix, a laser at 150 and at 300 dpi and an inkjet chosen in
# install (the 300 dpi laser's memory question answered) and saved, then
# penplot CHART.PLT --device X.CNF --port LPT1=out.prn. Each file install
# saves is byte for byte the one the printer tests plot through (written by
# tests/printers/printer_configs), and each printer's file is framed as its
# printer wants it: ESC @ to the form feed, or ESC E to ESC E with the
# raster or the HP-GL/2 between.
# Usage: penplot_printers_test.sh <path-to-corvid> <path-to-penplot> <path-to-install>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
[ -x "${2:-}" ] || { echo "FAIL: no penplot at ${2:-(not given)}"; exit 1; }
[ -x "${3:-}" ] || { echo "FAIL: no install at ${3:-(not given)}"; exit 1; }
PENPLOT=$(realpath "$2")
INSTALL=$(realpath "$3")
CONFIGS=$(dirname "$(dirname "$INSTALL")")/tests/printers/printer_configs
[ -f "$(dirname "$INSTALL")/INSTALL.DLB" ] || { echo "FAIL: no sample library beside $INSTALL"; exit 1; }
[ -x "$CONFIGS" ] || { echo "FAIL: no $CONFIGS"; exit 1; }
CHART=$E2E_DIR/../printers/fixtures/xy_chart.plt

mkdir -p "$WORK/prog" "$WORK/want"
cp "$INSTALL" "$(dirname "$INSTALL")/INSTALL.DLB" "$(dirname "$INSTALL")/corvid-emulator" "$WORK/prog/"
"$CONFIGS" "$WORK/want" || fail "printer_configs failed"

# configure NUMBER NAME ANSWER: device NUMBER of the list into NAME.CNF,
# ANSWER (if any) typed to its installation's question, saved as it comes.
configure() {
  local number=$1 name=$2 key=$3
  rm -f "$WORK/install.status"
  new_session "$name" 80 25 "cd '$WORK' && '$WORK/prog/install' ./$name.CNF; echo \$? >'$WORK/install.status'"
  wait_for "the device list" pane_has "Enter option (Esc,N, or 1 to 30):" || return 1
  type_line "$number"
  if [ -n "$key" ]; then
    wait_for "$name's question" pane_has "Printer memory" || return 1
    type_text "$key"
  fi
  wait_for "the configuration menu" pane_has "Enter option number (Esc or 1 to 6):" || return 1
  press Escape
  wait_for "the save question" pane_has "Save this configuration? Yes" || return 1
  press Enter
  wait_for "install to end" test -s "$WORK/install.status" || return 1
  [ "$(cat "$WORK/install.status")" = 0 ] || { fail "install ended with status $(cat "$WORK/install.status")"; return 1; }
}

cd "$WORK" || finish
# number in the list (install sorts it without regard to case), name,
# answer, the tests' file, the frame
for printer in "9:NINEPIN::dotmat0:escp" "6:TWENTY4::dotmat2:escp" "20:LASER150::laser1:raster" \
               "21:LASER300:2:laser2:hpgl" "19:INKJET::inkjet1:raster"; do
  IFS=: read -r number name key want frame <<<"$printer"
  configure "$number" "$name" "$key" || { fail "$name not configured"; continue; }
  cmp -s "$name.CNF" "want/$want.cnf" || fail "$name.CNF is not the configuration the printer tests use"
  "$PENPLOT" "$CHART" --device "$name.CNF" --port "LPT1=$name.prn" 2>err ||
    { fail "penplot --device $name.CNF: $(cat err)"; continue; }
  head=$(head -c 2 "$name.prn" | od -An -tx1 | tr -d ' ')
  tail=$(tail -c 2 "$name.prn" | od -An -tx1 | tr -d ' ')
  case $frame in
    escp) [ "$head" = 1b40 ] && [ "${tail#??}" = 0c ] || fail "$name: starts $head, ends $tail" ;;
    *) [ "$head" = 1b45 ] && [ "$tail" = 1b45 ] || fail "$name: starts $head, ends $tail" ;;
  esac
  case $frame in
    raster) grep -aq $'\x1b\*r1A' "$name.prn" || fail "$name: no raster graphic" ;;
    hpgl) grep -aq $'\x1b%0BIN;SP1;PW0.3;' "$name.prn" || fail "$name: no HP-GL/2" ;;
    escp) grep -aq $'\x1b\*' "$name.prn" || fail "$name: no bit image" ;;
  esac
  [ "$(stat -c %s "$name.prn")" -gt 2000 ] || fail "$name: only $(stat -c %s "$name.prn") bytes"
done

finish
