#!/bin/bash
# penplot --device as a user runs it: a plot file sent through the
# configured sample module to a port mapped on the command line or in the
# ports file, standard input and output, --output, the refusals (status 2),
# a device that fails (status 1) and Ctrl-C while the device holds the
# plot back (status 1, term run, nothing left hanging).
# Usage: device_cli_test.sh <path-to-penplot> <folder of the assembled sample modules>
set -u
. "$(dirname "$0")/../e2e/lib/checks.sh"
PENPLOT=$(realpath "${1:?usage: $0 <path-to-penplot> <modules>}")
MODULES=$(realpath "${2:?usage: $0 <path-to-penplot> <modules>}")
WORK=$(mktemp -d /tmp/penplot-device-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
export XDG_CONFIG_HOME=$WORK/config

run() {
  "$PENPLOT" "$@" >out 2>err
  status=$?
}
starts_with() { [ "$(head -c ${#2} "$1")" = "$2" ]; }

# configure MODULE FILE: the module saved as install saves it, its
# installation part cut off: the length word, then the bytes before it.
configure() {
  local image=$MODULES/$1.drv install
  install=$(od -An -tu2 -j26 -N2 "$image" | tr -d ' ')
  [ "$install" = 0 ] && install=$(stat -c %s "$image")
  { printf "\\x$(printf %02x $((install & 255)))\\x$(printf %02x $((install >> 8)))"; head -c "$install" "$image"; } >"$2"
}
configure serplot SERIAL.CNF   # a serial plotter on COM1
configure plotfile FILE.CNF    # a file named after the plot file

printf 'MA 1.000 1.000\r\nPA 3.000 1.000\r\nPA 3.000 2.000\r\nPS 1.000 0.500 0.100 0.000 "A chart"\r\n' >chart.PLT

# A port on the command line; -v tells the calls.
run chart.PLT --device SERIAL.CNF --port COM1=plot.hpg -v
[ "$status" = 0 ] || fail "COM1 to a file: status $status: $(cat err)"
starts_with plot.hpg "IN;VS38;SP1;PU1016,1016;PD3048,1016;PD3048,2032;" || fail "plot.hpg holds $(head -c 60 plot.hpg)"
[ "$(tail -c 7 plot.hpg)" = "PU;SP0;" ] || fail "plot.hpg does not end with PU;SP0;"
grep -q "^penplot: Serial Plotter through COM1: saveadd 1, init 1, setpen 2, line [0-9]*, plot 0, term 1 calls; .* $(stat -c %s plot.hpg) bytes sent" err ||
  fail "-v said $(cat err)"

# A plot of three pens on the serial plotter of one pen: SP1 alone, and
# one note that the sets share it.
printf 'SP 1\r\nMA 1 1\r\nPA 3 1\r\nSP 2\r\nMA 1 2\r\nPA 3 2\r\nSP 3\r\nMA 1 3\r\nPA 3 3\r\n' >pens.plt
run pens.plt --device SERIAL.CNF --port COM1=pens.hpg
[ "$status" = 0 ] || fail "three pens on one: status $status: $(cat err)"
[ "$(grep -o 'SP[0-9]*' pens.hpg | tr '\n' ' ')" = "SP1 SP0 " ] || fail "one pen's plotter got $(grep -o 'SP[0-9]*' pens.hpg | tr '\n' ' ')"
[ "$(cat err)" = "penplot: pens.plt: the plot names 3 pens and the device holds one: its sets share the pen" ] ||
  fail "the shared pen was told as: $(cat err)"

# The same mapping once, in the ports file; standard input to standard output.
mkdir -p config/penplot
printf '# the plotter\nCOM1=-\n' >config/penplot/ports
"$PENPLOT" - --device SERIAL.CNF <chart.PLT >piped.hpg 2>err
status=$?
[ "$status" = 0 ] && cmp -s piped.hpg plot.hpg || fail "- through the ports file to standard output: status $status $(cat err)"
rm config/penplot/ports

# A file output: named after the plot file, or as --output names it; text
# with a line for each command.
run chart.PLT --device FILE.CNF
[ "$status" = 0 ] && starts_with chart.OUT $'IN;\r\nSP1;\r\nPU1000,1000;' || fail "FILE.CNF made no chart.OUT: $(cat err)"
run chart.PLT --device FILE.CNF --output other.hpg --device-text
[ "$status" = 0 ] && grep -q $'^LBA\x03' other.hpg || fail "--output other.hpg --device-text: $(cat err)"

# --preview: the module run as for the device, nothing sent, what it would
# have sent drawn on the device's plot size; beside --port sent as well.
run chart.PLT --device SERIAL.CNF --preview preview.svg
[ "$status" = 0 ] && grep -q 'width="720pt" height="540pt"' preview.svg || fail "--preview: status $status: $(cat err)"
grep -q 'M 72 468 L 216 468 L 216 396' preview.svg || fail "--preview drew $(head -c 400 preview.svg)"
[ ! -e plot2.hpg ] || fail "--preview sent the plot"
run chart.PLT --device SERIAL.CNF --preview both.svg --port COM1=plot2.hpg
[ "$status" = 0 ] && cmp -s both.svg preview.svg && cmp -s plot2.hpg plot.hpg || fail "--preview with --port: $(cat err)"
cp chart.PLT kept.PLT
run chart.PLT --device SERIAL.CNF --preview chart.PLT --format svg
[ "$status" = 2 ] && cmp -s chart.PLT kept.PLT && grep -q "the preview is the input file" err || fail "--preview over the plot file: $(cat err)"
rm -f chart.OUT
run chart.PLT --device FILE.CNF --preview file.png
[ "$status" = 0 ] && [ ! -e chart.OUT ] && starts_with file.png $'\x89PNG' || fail "--preview of a file output: $(cat err)"

# Refused before anything is sent: status 2.
refused() {  # refused MESSAGE ARGS...
  local want=$1
  shift
  run "$@"
  [ "$status" = 2 ] || fail "$*: status $status instead of 2: $(cat err)"
  [ "$(head -1 err)" = "$want" ] || fail "$*: said '$(head -1 err)' instead of '$want'"
}
refused "penplot: the device's output COM1 leads nowhere on this computer; map it with --port COM1=TARGET (a serial line such as /dev/ttyUSB0, a printer such as /dev/usb/lp0, a file, - or tcp:HOST:PORT), or once with a line COM1=TARGET in $WORK/config/penplot/ports" \
  chart.PLT --device SERIAL.CNF
refused "penplot: --port 'COM9' is none of LPT1 to LPT3, PRN, COM1 to COM4 and AUX" chart.PLT --device SERIAL.CNF --port COM9=x
refused "penplot: --port, --device-text, --timeout, --max-bytes, --max-files and --preview need --device" chart.PLT --port COM1=x -o c.svg
refused "penplot: --port, --device-text, --timeout, --max-bytes, --max-files and --preview need --device" chart.PLT --timeout 5 -o c.svg
refused "penplot: --monochrome and --pen-colours colour pictures; --device plots with the device's pens" \
  chart.PLT --device SERIAL.CNF --port COM1=x --monochrome
refused "penplot: --device sets the page up itself; give --config or --device, not both" chart.PLT --device SERIAL.CNF -c SERIAL.CNF
for picture_option in "--dpi 100" "--size 6x4" "--lettering proportional"; do
  # shellcheck disable=SC2086  # the option and its value are two words
  refused "penplot: --format, --dpi, --size and --lettering make pictures; --device plots on the device" \
    chart.PLT --device SERIAL.CNF $picture_option
done
echo "not one" >NOT.CNF
refused "penplot: NOT.CNF: not a configuration file written by install" chart.PLT --device NOT.CNF --port COM1=x
mkdir -p config/penplot
printf 'COM1=/dev/null\nLPT7=x\n' >config/penplot/ports
refused "penplot: $WORK/config/penplot/ports:2: 'LPT7' is none of LPT1 to LPT3, PRN, COM1 to COM4 and AUX" chart.PLT --device SERIAL.CNF
rm config/penplot/ports
[ ! -e x ] || fail "a refused plot wrote its output"

# Device mode never writes over what it reads: the plot file or the
# configuration, by any name or link, through a port, -o, the module's own
# file output, or standard input. Status 2, and nothing written.
cp chart.PLT chart.OUT
cp chart.PLT keep.PLT
ln -s chart.PLT link.plt
ln chart.PLT hard.plt
own_cases=(
  "chart.PLT --device SERIAL.CNF --port COM1=chart.PLT"
  "chart.PLT --device SERIAL.CNF --port COM1=SERIAL.CNF"
  "chart.PLT --device SERIAL.CNF --port COM1=link.plt"
  "chart.PLT --device SERIAL.CNF --port COM1=hard.plt"
  "chart.PLT --device FILE.CNF -o file.cnf"
  "chart.PLT --device FILE.CNF -o CHART.plt"
  "chart.OUT --device FILE.CNF"
)
for c in "${own_cases[@]}"; do
  read -ra args <<<"$c"
  run "${args[@]}"
  [ "$status" = 2 ] || fail "$c: status $status instead of 2: $(cat err)"
  grep -q "is a file this plot reads; nothing written" err || fail "$c said $(cat err)"
done
cmp -s chart.PLT keep.PLT && cmp -s chart.OUT keep.PLT || fail "a refused plot changed its input"
configure serplot KEEP.CNF
cmp -s SERIAL.CNF KEEP.CNF || fail "a refused plot changed its configuration"
"$PENPLOT" - --device SERIAL.CNF --port COM1=chart.PLT <chart.PLT >out 2>err
status=$?
[ "$status" = 2 ] && cmp -s chart.PLT keep.PLT || fail "standard input to its own file: status $status: $(cat err)"
"$PENPLOT" - -o chart.PLT --format svg <chart.PLT >out 2>err
status=$?
[ "$status" = 2 ] && cmp -s chart.PLT keep.PLT || fail "a picture over its standard input: status $status: $(cat err)"
rm link.plt hard.plt chart.OUT keep.PLT KEEP.CNF

# A plot file that draws nothing is refused as a chart without data.
: >empty.PLT
printf 'SS "ROMAN"\r\nMA 1.000 1.000\r\n' >moves.PLT
for f in empty.PLT moves.PLT; do
  run $f --device SERIAL.CNF --port COM1=nothing.hpg
  [ "$status" = 2 ] || fail "$f: status $status instead of 2"
  [ "$(cat err)" = "penplot: $f: the plot file draws nothing; nothing sent" ] || fail "$f said $(cat err)"
  [ ! -e nothing.hpg ] || fail "$f was plotted"
done

# -o - is standard output, for a module that writes a file too: the bytes
# it writes to the file named after the plot file.
run chart.PLT --device FILE.CNF
run chart.PLT --device FILE.CNF -o -
[ "$status" = 0 ] && [ -s out ] && cmp -s out chart.OUT && [ ! -e ./- ] || fail "-o -: status $status, $(cat err)"

# The plot's bounds from the command line: past --max-bytes the plot fails
# and its file is not kept.
run chart.PLT --device SERIAL.CNF --port COM1=bounded.hpg --max-bytes 20
[ "$status" = 1 ] && [ ! -e bounded.hpg ] || fail "--max-bytes 20: status $status"
grep -q "the plot's outputs reached 20 bytes, as many as --max-bytes lets a plot send" err || fail "--max-bytes said $(cat err)"
refused "penplot: --max-files wants a count from 1 to 10000, not '0'" chart.PLT --device SERIAL.CNF --max-files 0

# A device that is not there is not made a file in /dev.
missing=/dev/penplot-missing-$$
run chart.PLT --device SERIAL.CNF --port COM1=$missing
[ "$status" = 1 ] || fail "$missing: status $status"
grep -q "COM1 ($missing): $missing does not exist; there penplot writes only to a device" err || fail "$missing said $(cat err)"
[ ! -e $missing ] || { rm -f $missing; fail "$missing was created"; }

# A device that takes nothing: the error routine has the module try again,
# then the plot fails with status 1, naming the entry.
run chart.PLT --device SERIAL.CNF --port COM1=/dev/full
[ "$status" = 1 ] || fail "/dev/full: status $status"
grep -q "^penplot: SERIAL.CNF: the module's line returned -3 on call [0-9]*; a write to its output failed: No space left on device" err ||
  fail "/dev/full said $(cat err)"

# A slow plotter (a FIFO read 16 KiB at a time, five times a second) gets
# the progress on standard error once the plot takes more than a second.
awk 'BEGIN { for (i = 0; i < 12000; i++) printf "MA %.3f %.3f\r\nPA %.3f %.3f\r\n", (i % 90) / 10, (i % 70) / 10, (i % 90) / 10 + 0.05, (i % 70) / 10 + 0.05 }' >slow.plt
mkfifo slowline
: >slow.hpg
(size=-1  # until a read adds nothing: the plot's end
 while [ "$(stat -c %s slow.hpg)" != "$size" ]; do
   size=$(stat -c %s slow.hpg)
   dd bs=16384 count=1 iflag=fullblock status=none >>slow.hpg
   sleep 0.2
 done) <slowline &
reader=$!
run slow.plt --device SERIAL.CNF --port COM1=slowline
wait $reader
[ "$status" = 0 ] || fail "the slow plotter: status $status: $(cat err)"
grep -q "penplot: [0-9]* bytes sent, [0-9]* bytes/s, about [0-9]*:[0-9][0-9] left" err || fail "no progress for the slow plotter: $(cat err)"
[ "$(tail -c 7 slow.hpg)" = "PU;SP0;" ] || fail "the slow plotter did not get the whole plot"

# Ctrl-C while a plotter holds the plot back (a FIFO read by nobody): the
# plot ends at once through term, status 1.
awk 'BEGIN { for (i = 0; i < 20000; i++) printf "MA %.3f %.3f\r\nPA %.3f %.3f\r\n", (i % 90) / 10, (i % 70) / 10, (i % 90) / 10 + 0.05, (i % 70) / 10 + 0.05 }' >big.plt
mkfifo stalled
exec 3<>stalled  # held open, never read
"$PENPLOT" big.plt --device SERIAL.CNF --port COM1=stalled >out 2>err &
pid=$!
sleep 1
kill -INT $pid
WAIT_SECONDS=10 wait_for "penplot ending after Ctrl-C" bash -c "! kill -0 $pid 2>/dev/null"
wait $pid
status=$?
[ "$status" = 1 ] || fail "Ctrl-C: status $status"
grep -q "^penplot: stopped; [0-9]* bytes had gone to COM1" err || fail "Ctrl-C said $(cat err)"

# A hang-up is a stop as Ctrl-C is: term runs, status 1. And a device that
# takes nothing fails the plot at --timeout, told of once before.
for sig in HUP TERM; do
  rm -f err  # the last run's progress is not this one's
  "$PENPLOT" big.plt --device SERIAL.CNF --port COM1=stalled -v >out 2>err &
  pid=$!
  WAIT_SECONDS=10 wait_for "penplot waiting on the stalled FIFO" grep -q "bytes sent" err
  kill -$sig $pid
  WAIT_SECONDS=10 wait_for "penplot ending after SIG$sig" bash -c "! kill -0 $pid 2>/dev/null"
  wait $pid
  status=$?
  [ "$status" = 1 ] || fail "SIG$sig: status $status"
  grep -q "term 1 calls" err && grep -q "^penplot: stopped; [0-9]* bytes had gone to COM1" err || fail "SIG$sig said $(cat err)"
done
run big.plt --device SERIAL.CNF --port COM1=stalled --timeout 6
[ "$status" = 1 ] || fail "--timeout 6: status $status"
[ "$(grep -c "COM1 has taken nothing for 5 s; the plot fails after 6 s (--timeout)" err)" = 1 ] || fail "--timeout 6: no note once: $(cat err)"
grep -q "a write to its output failed: COM1 has taken nothing for 6 s (--timeout)" err || fail "--timeout 6 said $(cat err)"
refused "penplot: --timeout wants the seconds from 0 (wait as long as the device wants) to 86400, not 'soon'" \
  chart.PLT --device SERIAL.CNF --port COM1=x --timeout soon
exec 3<&-

# penplot without the emulator's program beside it: the plot fails with
# the reason, nothing is sent or created, and penplot itself ends well.
mkdir lonely && cp "$PENPLOT" lonely/penplot
lonely/penplot chart.PLT --device SERIAL.CNF --port COM1=lonely.hpg >out 2>err
status=$?
[ "$status" = 1 ] || fail "no corvid-emulator: status $status: $(cat err)"
grep -qx "penplot: SERIAL.CNF: cannot run module code: corvid-emulator not found beside $WORK/lonely" err ||
  fail "no corvid-emulator said $(cat err)"
[ ! -e lonely.hpg ] || fail "no corvid-emulator: lonely.hpg was created"

finish
