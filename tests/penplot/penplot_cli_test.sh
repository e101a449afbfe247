#!/bin/bash
# The penplot program as a user runs it: the picture's format from its name
# or --format, standard output, the device page of a configuration file, the
# files devices read (HP-GL, PCL, ESC/P by content or --from), and
# for every kind of bad input a message with the file and the line, exit
# status 2, and an existing picture left as it was.
# Usage: penplot_cli_test.sh <path-to-penplot>
set -u
. "$(dirname "$0")/../e2e/lib/checks.sh"
PENPLOT=$(realpath "${1:?usage: $0 <path-to-penplot>}")
WORK=$(mktemp -d /tmp/penplot-cli-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1

# run ARGS...: penplot with its status in $status, its output in out, err.
run() {
  "$PENPLOT" "$@" >out 2>err
  status=$?
}
starts_with() { [ "$(head -c ${#2} "$1")" = "$2" ]; }

printf 'SS "set1.sym"\r\nMA 1.000 1.000\r\nPA 3.000 1.000\r\nPA 3.000 2.000\r\nPS 1.000 0.500 0.100 0.000 "A chart"\r\n' >chart.PLT

# The format by the picture's extension, whatever its case.
for pair in "c.svg:<?xml" "c.PDF:%PDF-" "c.png:"$'\x89PNG'; do
  name=${pair%%:*} magic=${pair#*:}
  run chart.PLT -o "$name"
  [ "$status" = 0 ] || fail "$name: status $status: $(cat err)"
  starts_with "$name" "$magic" || fail "$name does not start with $magic"
  [ ! -s err ] || fail "$name: said $(cat err)"
done
# What devices read, told by its content or by --from: HP-GL on the page
# PS sets, a PCL page its size, a command not known named once.
printf 'IN;PS10160,7620;SP1;PA1016,1016;PD2032,1016,2032,2032;PU;QQ1;QQ2;LBHi\x03' >plot.hpgl
run plot.hpgl -o h.svg
[ "$status" = 0 ] && grep -q 'width="720pt" height="540pt"' h.svg || fail "plot.hpgl: status $status, $(head -c 200 h.svg)"
[ "$(cat err)" = "penplot: plot.hpgl: QQ is not known; passed over" ] || fail "plot.hpgl said $(cat err)"
printf '\x1bE\x1b&l26A\x1b*t300R\x1b*r1A\x1b*b1W\xff\x1b*rB\x0c\x1bE' >page.pcl
run page.pcl -o p.svg
[ "$status" = 0 ] && grep -q 'width="595.44pt" height="841.68pt"' p.svg && [ ! -s err ] || fail "page.pcl: $(cat err) $(head -c 200 p.svg)"
printf '\x1b@\x1bK\x02\x00\xff\xff\r\n' >dots.prn
cp dots.prn dots.plt
run dots.plt -o e.svg
[ "$status" = 0 ] && grep -q '<path' e.svg || fail "dots.plt, ESC/P whatever its name: status $status: $(cat err)"
run dots.prn --from plot -o e.svg
[ "$status" = 2 ] && grep -q "^penplot: dots.prn:1:" err || fail "--from plot: status $status: $(cat err)"
run dots.prn --from postscript -o e.svg
[ "$status" = 2 ] && grep -q "^penplot: --from wants plot, hpgl, escp or pcl, not 'postscript'" err || fail "--from postscript: $(cat err)"

# Without -o: the plot file's name with the format's extension.
run chart.PLT
[ "$status" = 0 ] && starts_with chart.png $'\x89PNG' || fail "chart.png was not made beside chart.PLT"
run --format pdf chart.PLT
starts_with chart.pdf "%PDF-" || fail "--format pdf without -o made no chart.pdf"
# Standard output, with --format.
run chart.PLT -o - --format svg
[ "$status" = 0 ] && starts_with out "<?xml" || fail "-o - --format svg wrote no SVG to standard output"
# The DOS name of the plot file is found whatever its case.
run CHART.plt -o dos.svg
[ "$status" = 0 ] || fail "CHART.plt did not find chart.PLT: $(cat err)"

# The resolution sets the PNG's size: the drawing's 2 x 1.5 inches and the
# margins at 20 dpi.
run chart.PLT -o small.png --dpi 20
[ "$(od -An -tu1 -j16 -N8 small.png | tr -s ' ')" = " 0 0 0 50 0 0 0 40" ] || fail "the 20 dpi PNG is not 50 x 40 pixels"

# --size sets the page, whatever the drawing: 3 x 2 inches at 20 dpi, and
# an SVG of 6 x 4 inches.
run chart.PLT -o sized.png --size 3x2 --dpi 20
[ "$(od -An -tu1 -j16 -N8 sized.png | tr -s ' ')" = " 0 0 0 60 0 0 0 40" ] || fail "--size 3x2 at 20 dpi is not 60 x 40 pixels"
run chart.PLT -o sized.svg --size 6x4
grep -q 'width="432pt" height="288pt"' sized.svg || fail "--size 6x4 did not make a page of 6 x 4 inches"

# A reader finds the texts of an SVG and a PDF, code page 437 as Unicode and
# what XML and PDF escape as itself; a picture without texts has no text.
printf 'MA 1 1\nPA 3 1\nPS 1 2 0.2 0 "Caf\x82 <(1)&\\>"\nPS 0.5 1 0.1 90 "rain (mm)"\n' >texts.plt
printf 'MA 1 1\nPA 3 1\n' >lines.plt
for lettering in cells proportional; do
  run texts.plt -o "texts-$lettering.pdf" --lettering "$lettering"
  [ "$status" = 0 ] || fail "texts.plt to PDF, $lettering: status $status: $(cat err)"
  run texts.plt -o "texts-$lettering.svg" --lettering "$lettering"
  [ "$status" = 0 ] || fail "texts.plt to SVG, $lettering: status $status: $(cat err)"
  found=$(pdftotext "texts-$lettering.pdf" - | tr -s '\n' '|')
  [ "$found" = "Café <(1)&\\>|rain (mm)|"$'\f' ] || [ "$found" = "rain (mm)|Café <(1)&\\>|"$'\f' ] ||
    fail "pdftotext found '$found' in texts-$lettering.pdf"
  xmllint --noout "texts-$lettering.svg" || fail "texts-$lettering.svg is not well-formed"
  found=$(xmllint --xpath '//*[local-name()="text"]/text()' "texts-$lettering.svg" | tr '\n' '|')
  [ "$found" = "Café <(1)&amp;\\>|rain (mm)|" ] || [ "$found" = "Café &lt;(1)&amp;\\&gt;|rain (mm)|" ] ||
    fail "the texts of texts-$lettering.svg are '$found'"
done
cmp -s texts-cells.svg texts-proportional.svg && fail "--lettering proportional lettered as cells do"
run lines.plt -o lines.pdf
[ -z "$(pdftotext lines.pdf - | tr -d '\f\n')" ] || fail "pdftotext found text in a picture of lines"
run lines.plt -o lines.svg
! grep -q "<text" lines.svg || fail "an SVG of lines has a text layer"

run --help
[ "$status" = 0 ] && grep -q "^Usage: penplot" out && grep -q "set6.sym *scripts" out || fail "--help"
# Every format has its line, and no line passes a terminal's 80 columns,
# however many formats the table holds.
for f in svg pdf png; do grep -q "^  $f  " out || fail "--help lists no $f"; done
wide=$(awk 'length > 80' out)
[ -z "$wide" ] || fail "--help lines past 80 columns: $wide"
run --version
[ "$status" = 0 ] && [ "$(cat out)" = "penplot 1.0.0" ] || fail "--version"

# An unknown symbol set letters in the default font, said once; every code
# page 437 character has a drawing, so none is noted as missing.
printf 'SS "fancy.sym"\nPS 0 0 0.1 0 "a"\nSS "fancy.sym"\nPS 0 1 0.1 0 "b"\nPS 0 2 0.1 0 "\x81\xdb\xe0"\n' >fancy.plt
run fancy.plt -o fancy.svg
[ "$status" = 0 ] || fail "an unknown symbol set was fatal"
[ "$(cat err)" = 'penplot: fancy.plt: symbol set "fancy.sym" has no font of its own; lettering in futural' ] ||
  fail "the notes for fancy.plt: $(cat err)"

# Pens: each in its colour, all black with --monochrome, which then draws
# the same picture as the plot file without its SP lines.
printf 'SP 1\r\nMA 0 0\r\nPA 2 0\r\nSP 2\r\nMA 0 1\r\nPA 2 1\r\nSP 3\r\nMA 0 2\r\nPA 2 2\r\n' >pens.plt
grep -v '^SP' pens.plt >plain.plt
run pens.plt -o pens.svg
[ "$status" = 0 ] && [ "$(grep -o 'stroke="[^"]*"' pens.svg | tr '\n' ' ')" = 'stroke="#000" stroke="#0072b2" stroke="#e69f00" ' ] ||
  fail "the pens were not drawn in the default colours: $(cat err)"
run pens.plt -o pens.svg --pen-colours 2=#d62728,3=navy
[ "$(grep -o 'stroke="[^"]*"' pens.svg | tr '\n' ' ')" = 'stroke="#000" stroke="#d62728" stroke="#000080" ' ] ||
  fail "--pen-colours: $(cat err)"
for ext in png svg pdf; do
  run pens.plt -o mono.$ext --monochrome && run plain.plt -o plain.$ext
  cmp -s mono.$ext plain.$ext || fail "--monochrome did not draw the plain $ext"
done
[ "$(od -An -tu1 -j25 -N1 mono.png | tr -d ' ')" = 0 ] || fail "the monochrome PNG is not grey"

# A configuration file as install writes it: the length word 176, then the
# parameter block with flags 0x0880 (turned, with pens), xwid 10, ywid 7.5,
# 6 pens and its mark.
config() {  # config XWID-BYTES YWID-BYTES FLAG-BYTES
  { printf '\xb0\x00'; printf "$3"; head -c 146 /dev/zero; printf "$1$2"; head -c 4 /dev/zero
    printf '\x06\x00'; head -c 12 /dev/zero; printf 'DR'; } >"$4"
}
config '\x00\x00\x20\x41' '\x00\x00\xf0\x40' '\x80\x08' INSTALL.CNF
config '\x00\x00\x80\x40' '\x00\x00\x40\x40' '\x00\x00' SMALL.CNF  # 4 x 3, not turned
run chart.PLT -o device.svg --config install.cnf -v
[ "$status" = 0 ] || fail "--config: status $status: $(cat err)"
grep -q 'width="720pt" height="540pt"' device.svg || fail "the device page is not 10 x 7.5 inches"
grep -q "turned 90 degrees.*6 pens" err || fail "--verbose does not tell the turned page and its pens: $(cat err)"
printf 'MA 0 0\nPA 8 3\n' >wide.plt
run wide.plt -o wide.svg -c SMALL.CNF
[ "$status" = 0 ] || fail "a drawing larger than the plot size was refused"
[ "$(cat err)" = "penplot: wide.plt: the drawing, 8.000 x 3.000 inches, is larger than the plot size 4.000 x 3.000 inches less its margins; scaled to 50%" ] ||
  fail "the scaling was not said: $(cat err)"

# Bad input: the message, status 2, and the old picture untouched.
echo "an old picture" >old.svg
check_refused() {  # check_refused MESSAGE ARGS...
  local want=$1
  shift
  run "$@"
  [ "$status" = 2 ] || fail "$*: status $status instead of 2"
  [ "$(head -1 err)" = "$want" ] || fail "$*: said '$(head -1 err)' instead of '$want'"
  [ "$(cat old.svg)" = "an old picture" ] || fail "$*: the old picture was replaced"
}
bad() {  # bad NAME BYTES MESSAGE: a plot file that must be refused
  printf "$2" >"$1"
  check_refused "penplot: $1:$3" "$1" -o old.svg
}
bad keyword.plt 'MA 0 0\nXY 1 1\n' '2: unknown keyword "XY"'
bad number.plt 'MA 0 0\r\nPA 1 one\r\n' '2: a number that does not read: "one"'
bad quote.plt 'PS 0 0 0.1 0 "open\n' '1: a missing quote at the end of the text'
bad infinite.plt 'MA 0 0\nMA 0 0\nPA nan 1\n' '3: not a finite number: "nan"'
bad huge.plt 'PA 1e400 1\n' '1: not a finite number: "1e400"'
printf 'MA 0 0\n%.0s' $(seq 1000001) >many.plt
check_refused "penplot: many.plt: more than 1000000 lines" many.plt -o old.svg
check_refused "penplot: none.plt: no such file" none.plt -o old.svg
printf 'MA 0 0\nPA 300 1\n' >long.plt
check_refused "penplot: long.plt: a page of 300.500 x 1.500 inches at 150 dpi is 45075 x 225 pixels, more than a PNG may have (32767 a side); give a smaller --dpi" \
  long.plt -o old.png
check_refused "penplot: /dev/null: not a regular file" chart.PLT -o old.svg --config /dev/null
echo "not a configuration" >NOT.CNF
check_refused "penplot: NOT.CNF: not a configuration file written by install" chart.PLT -o old.svg -c NOT.CNF
check_refused "penplot: unknown format 'gif' (svg, pdf or png)" chart.PLT -o old.svg --format gif
check_refused "penplot: the picture's name 'old.gif' ends in none of .svg, .pdf and .png; give --format" chart.PLT -o old.gif
check_refused "penplot: standard output needs --format" chart.PLT -o -
check_refused "penplot: --dpi wants a number above 0 and up to 2400, not '0'" chart.PLT -o old.svg --dpi 0
check_refused "penplot: --size wants WxH in inches (6x4, 8.5x11), not '6 x 4'" chart.PLT -o old.svg --size "6 x 4"
check_refused "penplot: --size '0.5x4': a side of less than 1 inch leaves the drawing no room within the margins" \
  chart.PLT -o old.svg --size 0.5x4
check_refused "penplot: --config and --size both set the page; give one of them" chart.PLT -o old.svg -c INSTALL.CNF --size 6x4
check_refused "penplot: --lettering is cells or proportional, not 'wide'" chart.PLT -o old.svg --lettering wide
check_refused "penplot: unknown option --colour" --colour chart.PLT
check_refused "penplot: --pen-colours: '#red' is no colour (#rgb, #rrggbb or one of black, white, grey, gray, silver, red, maroon, orange, yellow, olive, lime, green, teal, cyan, blue, navy, purple, magenta, brown, pink)" \
  chart.PLT -o old.svg --pen-colours 2=#red
check_refused "penplot: --monochrome draws every pen black; give it or --pen-colours" chart.PLT -o old.svg --monochrome -C 2=red
bad pen.plt 'SP 0\nMA 0 0\n' '1: SP needs a pen number from 1 to 1000, not "0"'
check_refused "penplot: no plot file given" -o old.svg
[ -z "$(find . -name 'old.svg?*')" ] || fail "a temporary file was left beside old.svg"

# A picture that cannot be written: status 1.
run chart.PLT -o no/such/dir/c.svg
[ "$status" = 1 ] && [ "$(cat err)" = "penplot: no/such/dir/c.svg: cannot be written" ] || fail "an unwritable picture: $status $(cat err)"

# penplot needs nothing beside it: copied alone into another folder, it
# draws every format as it does in the build tree.
mkdir lonely && cp "$PENPLOT" lonely/penplot
for ext in svg pdf png; do
  lonely/penplot chart.PLT -o lonely.$ext 2>err || fail "penplot alone cannot draw $ext: $(cat err)"
  "$PENPLOT" chart.PLT -o beside.$ext && cmp -s lonely.$ext beside.$ext || fail "penplot alone drew another $ext"
done
# Nor does a picture load a library while it runs: what the program needs
# is there at its start.
no_library_loaded "penplot drawing a PNG" "$PENPLOT" chart.PLT -o loads.png

finish
