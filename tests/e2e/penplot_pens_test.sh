#!/bin/bash
# Sets a reader can tell apart, from corvid's command line to pictures and
# to plotters: a chart of three sets written with --pens holds a pen a set;
# penplot draws them in three colours, and with --monochrome in black with
# three line patterns, the legend's keys drawn as the lines are; the same
# plot file through install's serial plotter of 8 pens takes pens 1 to 4,
# through its plotter of one pen pen 1 alone (the HP-GL read here, by a
# reader of its own).
# Usage: penplot_pens_test.sh <path-to-corvid> <path-to-penplot> <path-to-install>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
[ -x "${2:-}" ] || { echo "FAIL: no penplot at ${2:-(not given)}"; exit 1; }
[ -x "${3:-}" ] || { echo "FAIL: no install at ${3:-(not given)}"; exit 1; }
PENPLOT=$(realpath "$2")
INSTALL=$(realpath "$3")
[ -f "$(dirname "$INSTALL")/INSTALL.DLB" ] || { echo "FAIL: no sample library beside $INSTALL"; exit 1; }
command -v convert >/dev/null || { echo "FAIL: convert is not installed (scripts/deps.sh --test)"; exit 1; }
cd "$WORK" || exit 1

# --- corvid: three sets as lines, with pens ---------------------------------
printf 'month,North,South,East\n1,2,6,4\n2,3,5,4.5\n3,5,4,2\n4,4,7,3\n5,6,6,5\n' >three.csv
"$BIN" --csv three.csv --type xy --draw A=lines --draw B=lines --draw C=lines --pens --plot -o three.PLT 2>err ||
  { fail "corvid --pens --plot: $(cat err)"; finish; }
[ "$(grep -o '^SP [0-9]*' three.PLT | sort -u | tr '\n' ' ')" = "SP 1 SP 2 SP 3 SP 4 " ] ||
  fail "the plot file's pens: $(grep -o '^SP [0-9]*' three.PLT | sort -u | tr '\n' ' ')"
# The same chart without --pens is the plot file Plot writes: no SP at all.
"$BIN" --csv three.csv --type xy --draw A=lines --draw B=lines --draw C=lines --plot -o plain.PLT 2>>err
! grep -q '^SP' plain.PLT || fail "a plot file without --pens holds SP lines"

# Each pen's strokes, from the plot file: for every block of one pen (from
# its SP line to the next), the number of separate strokes and their
# lengths, the first block of a pen its set's line, the second its key.
strokes() {  # strokes PEN BLOCK: "COUNT LENGTH..." of the block'\''s strokes
  perl -e '
    my ($want, $nth) = @ARGV; my ($pen, $seen, @len, $x, $y, $open) = (1, 0);
    open my $f, "<:raw", "three.PLT" or die;
    while (<$f>) {
      s/\r?\n$//;
      if (/^SP (\d+)$/) { $pen = $1; $seen++ if $pen == $want; $open = 0; next }
      my $mine = $pen == $want && $seen == $nth;
      if (/^MA (\S+) (\S+)$/) { ($x, $y, $open) = ($1, $2, 0) }
      elsif (/^PA (\S+) (\S+)$/) {
        if ($mine) {
          push @len, 0 unless $open;
          $len[-1] += sqrt(($1 - $x) ** 2 + ($2 - $y) ** 2);
        }
        ($x, $y, $open) = ($1, $2, $mine);
      }
    }
    printf "%d", scalar @len; printf " %.2f", $_ for @len; print "\n";' "$@"
}
read -r a_count _ < <(strokes 2 1)
read -r b_count b_first _ < <(strokes 3 1)
read -r c_count c_first _ < <(strokes 4 1)
[ "$a_count" = 1 ] || fail "set A is not one solid line: $a_count strokes"
((b_count > 20)) && [ "$b_first" = 0.12 ] || fail "set B is not dashed: $b_count strokes, the first $b_first"
((c_count > 40)) && [ "$c_first" = 0.00 ] || fail "set C is not dotted: $c_count strokes, the first $c_first"
# The legend's keys: a short line in each set's pattern, in its pen.
[ "$(strokes 2 2)" = "1 0.40" ] || fail "set A's key: $(strokes 2 2)"
[ "$(strokes 3 2)" = "3 0.12 0.12 0.04" ] || fail "set B's key: $(strokes 3 2)"
read -r c_keys c_key _ < <(strokes 4 2)
((c_keys >= 8)) && [ "$c_key" = 0.00 ] || fail "set C's key: $(strokes 4 2)"

# --- penplot: three colours, or black in three patterns ---------------------
"$PENPLOT" three.PLT -o three.png --dpi 300 2>err || fail "penplot: $(cat err)"
colours=$(convert three.png -format %c histogram:info:- | grep -oiE '#(0072B2|E69F00|D55E00)' | sort -u | tr '\n' ' ')
[ "$colours" = "#0072B2 #D55E00 #E69F00 " ] || fail "the picture's set colours: $colours"
"$BIN" --csv three.csv --type xy --draw A=lines --draw B=lines --draw C=lines --pens --export -o export.png --dpi 300 2>err &&
  cmp -s export.png three.png || fail "corvid --export --pens drew another picture than penplot: $(cat err)"
"$PENPLOT" three.PLT -o mono.png --monochrome 2>err || fail "penplot --monochrome: $(cat err)"
[ "$(identify -format %[type] mono.png)" = Grayscale ] || fail "the monochrome picture is $(identify -format %[type] mono.png)"
"$BIN" --csv three.csv --type xy --draw A=lines --draw B=lines --draw C=lines --monochrome --export -o black.png 2>err &&
  cmp -s black.png mono.png || fail "corvid --export --monochrome drew another picture than penplot --monochrome: $(cat err)"

# --- install: the serial plotters of 8 pens and of one ----------------------
mkdir -p prog
cp "$INSTALL" "$(dirname "$INSTALL")/INSTALL.DLB" "$(dirname "$INSTALL")/corvid-emulator" prog/
configure() {  # configure NUMBER DEVICE FILE
  rm -f install.status
  new_session "install$1" 80 25 "cd '$WORK' && '$WORK/prog/install' ./$3; echo \$? >'$WORK/install.status'"
  wait_for "the device list" pane_has "Enter option (Esc,N, or 1 to 30):" || return 1
  pane_has "$1. $2" || fail "$2 is not number $1"
  type_line "$1"
  wait_for "the configuration menu" pane_has "Enter option number (Esc or 1 to 6):" || return 1
  press Escape
  wait_for "the save question" pane_has "Save this configuration? Yes" || return 1
  press Enter
  wait_for "install to end" test -s install.status || return 1
  [ "$(cat install.status)" = 0 ] && [ -f "$3" ] || fail "install did not save $3"
}
configure 30 "Serial Pen Plotter, 8 Pens" EIGHT.CNF || finish
configure 29 "Serial Pen Plotter, 1 Pen" ONE.CNF || finish

# pens_used FILE: the pens that drew, as an HP-GL reader of its own sees them.
pens_used() {
  perl -e '
    local $/; open my $f, "<:raw", $ARGV[0] or die; my $hp = <$f>;
    my ($pen, %used) = (0);
    for my $c (split /;/, $hp) {
      $c =~ s/^\s+//;
      if ($c =~ /^SP(\d*)$/) { $pen = $1 eq "" ? 0 : $1 }
      elsif ($c =~ /^PD\d/) { $used{$pen} = 1 }
    }
    print join(" ", sort { $a <=> $b } keys %used), "\n";' "$1"
}
"$PENPLOT" three.PLT --device EIGHT.CNF --port COM1=eight.hpg 2>err || fail "penplot to 8 pens: $(cat err)"
[ "$(pens_used eight.hpg)" = "1 2 3 4" ] || fail "the plotter of 8 pens drew with pens $(pens_used eight.hpg)"
[ ! -s err ] || fail "penplot said of 8 pens: $(cat err)"
[ "$(grep -o 'SP[0-9]*' eight.hpg | sort -u | tr '\n' ' ')" = "SP0 SP1 SP2 SP3 SP4 " ] || fail "8 pens: $(grep -o 'SP[0-9]*' eight.hpg | sort -u | tr '\n' ' ')"
"$PENPLOT" three.PLT --device ONE.CNF --port COM1=one.hpg 2>err || fail "penplot to one pen: $(cat err)"
[ "$(pens_used one.hpg)" = 1 ] || fail "the plotter of one pen drew with pens $(pens_used one.hpg)"
[ "$(grep -o 'SP[0-9]*' one.hpg | sort -u | tr '\n' ' ')" = "SP0 SP1 " ] || fail "one pen: $(grep -o 'SP[0-9]*' one.hpg | sort -u | tr '\n' ' ')"
[ "$(cat err)" = "penplot: three.PLT: the plot names 4 pens and the device holds one: its sets share the pen" ] ||
  fail "the shared pen was told as: $(cat err)"

finish
