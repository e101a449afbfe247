#!/bin/bash
# The real installer in a real terminal (tmux) with the sample driver library,
# started by its absolute path from another folder: a first run without a
# configuration chooses the wide-format inkjet on the second page of the
# device list, answers its installation's question, sets the port, the baud
# rate, a size from the table and then a typed one, the pens and the
# rotation, and saves; the file's bytes are those of the sample module with
# the values set. A second run shows them in the status box, leaves without
# a question and keeps the file; /c starts with the device menu.
# Usage: install_configure_test.sh <path-to-install> <build-folder>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
. "$E2E_DIR/lib/install_run.sh"
MODULE=$BUILD_DIR/drivers/inkjet.drv
[ -f "$MODULE" ] || { echo "FAIL: no module $MODULE"; exit 1; }
program_copy "$WORK/prog" with-library
PROGRAM=$WORK/prog/install
CNF=$WORK/prog/INSTALL.CNF

BANNER_TOP="                  ┌────────────────────────────────────────┐"
BANNER_VERSION="                  │ INSTALL Version 4.10  DLB: SAMPLE 1.00 │"

# status_row FIELD VALUE: one line of the status box.
status_row() { printf '║ %15s: %-30.30s ║' "$1" "$2"; }
pens_row() { printf '║    Pen velocity: %-3.3s    Number of pens: %-7.7s ║' "$1" "$2"; }
menu_shown() { wait_asked "Enter option number (Esc or 1 to 6):"; }
# The status box shows the value (after a menu choice the menu is back).
wait_status() { menu_shown && wait_row "$(status_row "$1" "$2")"; }

# --- First run: no configuration, so the device list comes first ----------
if run_program first "$PROGRAM" && wait_asked "Enter option (Esc,N, or 1 to 30): N"; then
  row_is 0 "$BANNER_TOP" || fail "banner's top: $(row 0)"
  row_is 1 "$BANNER_VERSION" || fail "banner's version line: $(row 1)"
  row_is 5 "$(printf '%-40s%s' "  1. Colour Inkjet, 4 Inks" " 16. Flatbed Plotter, 6 Pens, A Size")" ||
    fail "first row of devices: $(row 5)"
  row_is 19 "$(printf '%-40s%s' " 15. Flatbed Plotter, 2 Pens, A Size" " 30. Serial Pen Plotter, 8 Pens")" ||
    fail "last row of devices: $(row 19)"
  row_is 21 "Esc  Abort installation and return to DOS" || fail "Esc line: $(row 21)"
  row_is 22 "  N  Show next screen" || fail "next line: $(row 22)"

  # Enter takes the default N: the second page, whose default is P.
  press Enter
  wait_asked "Enter option (P, or 31 to 36): P"
  row_is 5 " 31. Sign Cutter, 24 Inch" || fail "first device of page 2: $(row 5)"
  row_is 10 " 36. Wide-Format Inkjet, 36 Inch" || fail "last device: $(row 10)"
  row_is 21 "  P  Show previous screen" || fail "previous line: $(row 21)"
  row_is 22 "" || fail "a next line on the last page: $(row 22)"

  # The wide-format inkjet asks its print mode: colour keeps its inks.
  answer 36
  wait_text "Print mode - 1 = colour, 2 = black only:"
  press 1
  menu_shown
  wait_row "╔══════════════ Current Configuration ════════════╗"
  wait_row "$(status_row "Printer/Plotter" "Wide-Format Inkjet 36 in")"
  pane_has_row "$(status_row "Output port" "LPT1")" || fail "output port LPT1 not shown"
  pane_has_row "$(status_row "Baud rate" "N/A")" || fail "baud rate N/A not shown"
  pane_has_row "$(status_row "Plot size" "46.000 x 34.000")" || fail "plot size not shown"
  pane_has_row "$(pens_row "N/A" "4")" || fail "pens not shown"
  pane_has_row "$(status_row "Plot rotation" "No")" || fail "rotation not shown"
  pane_has_row "5.   Change Pen parameters" || fail "item 5 not for pens"
  pane_has_row "Esc  Exit INSTALL" || fail "direct mode's Esc line missing"

  # Output port: COM1, which shows the baud rate.
  answer 2
  wait_row "4.   Send output to COM1" && wait_asked "Enter option number (Esc or 1 to 7): 1"
  answer 4
  wait_status "Output port" "COM1"
  pane_has_row "$(status_row "Baud rate" "9600")" || fail "COM1's baud rate 9600 not shown"

  answer 3
  wait_row "6.   2400 Baud" && wait_asked "Enter option number (Esc or 1 to 8): 8"
  answer 6
  wait_status "Baud rate" "2400"

  # Plot size: a sheet of the table; then the table's default is that sheet,
  # and a typed size is cut to whole multiples of 8 dots at 300 dpi.
  answer 4
  wait_row "1.   24.000 x 18.000   Arch C" && wait_asked "Enter option number (Esc or 1 to 4): 1"
  pane_has_row "2.   36.000 x 24.000   Arch D" || fail "second sheet"
  pane_has_row "3.   48.000 x 36.000   Arch E" || fail "third sheet"
  pane_has_row "4.   User specified" || fail "user size entry"
  answer 2
  wait_status "Plot size" "36.000 x 24.000"
  answer 4
  wait_asked "Enter option number (Esc or 1 to 4): 2"
  answer 4
  wait_asked 'Plot length (X axis) up to  48.000": 36.000'
  answer 20.01
  wait_asked ' Plot width (Y axis) up to  36.000": 24.000'
  answer 12.01
  wait_status "Plot size" "20.000 x 12.000"

  # Pens: no velocity, so straight to the number of pens.
  answer 5
  wait_asked "Enter number of pens: 4"
  answer 3
  menu_shown && wait_row "$(pens_row "N/A" "3")"

  answer 6
  wait_asked "Rotate all plots 90 degrees counter-clockwise?: No"
  answer yes
  wait_status "Plot rotation" "Yes"

  # Leaving asks to save; yes writes the file and ends the program.
  press Escape
  wait_asked "Save this configuration? Yes"
  press Enter
  check_ended 0 "New configuration saved"
  pane_text_has "Normal Termination" || fail "Normal Termination not left on the screen"
fi

# --- The file: the length word and the module as configured -------------
# Expected: the sample module's first N bytes (N its installation offset),
# the model's record from the module copied into the block as the
# installation does, then the values set. The size table word must lead to
# the three sheets within the saved bytes.
if [ -f "$CNF" ]; then
  perl -e '
    use strict;
    sub slurp { open my $f, "<:raw", $_[0] or die "$_[0]: $!"; local $/; <$f> }
    my ($cnf, $mod) = (slurp($ARGV[0]), slurp($ARGV[1]));
    my $n = unpack "v", substr($mod, 26, 2);
    my $img = substr($mod, 0, $n);
    my $at = index $mod, "Wide-Format Inkjet 36 in\0";
    die "no model record in the module\n" if $at < 0;
    substr($img, 30, 30) = substr($mod, $at, 30);
    substr($img, 140, 28) = substr($mod, $at + 30, 28);
    substr($img, 0, 2) = pack "v", unpack("v", $img) | 0x0800 | 0x0080;
    substr($img, 60, 1) = "\x03";                          # COM1
    substr($img, 148, 8) = pack "f<f<", 20.0, 12.0;      # xwid, ywid
    substr($img, 160, 2) = pack "v", 3;                    # npens
    substr($img, 168, 2) = pack "v", 5;                    # baud 2400
    my $st = length($cnf) >= 30 ? unpack("v", substr($cnf, 30, 2)) : 0;
    substr($img, 28, 2) = pack "v", $st;
    my @sheets = (["Arch C", 24, 18], ["Arch D", 36, 24], ["Arch E", 48, 36], ["", 0, 0]);
    for my $k (0 .. $#sheets) {
      my ($name, $x, $y) = @{$sheets[$k]};
      my ($str, $fx, $fy) = unpack "v f< f<", substr($img, $st + 10 * $k, 10);
      my $got = $str ? unpack("Z*", substr($img, $str, 40)) : "";
      die "size table entry $k: \"$got\" $fx x $fy, not \"$name\" $x x $y\n"
        if $st == 0 || $got ne $name || $fx != $x || $fy != $y || ($name eq "") != ($str == 0);
    }
    my $want = pack("v", $n) . $img;
    exit 0 if $cnf eq $want;
    printf "file of %d bytes, expected %d\n", length $cnf, length $want;
    for my $i (0 .. (length($want) > length($cnf) ? length($want) : length($cnf)) - 1) {
      my ($g, $w) = (substr($cnf, $i, 1), substr($want, $i, 1));
      printf "  offset %d: %s, expected %s\n", $i, unpack("H2", $g), unpack("H2", $w) if $g ne $w;
    }
    exit 1' "$CNF" "$MODULE" || fail "configuration file's bytes"
  cp "$CNF" "$WORK/saved.cnf"
else
  fail "no configuration file $CNF"
fi

# --- Second run: the saved configuration in the status box ---------------
if run_program second "$PROGRAM" && menu_shown; then
  row_is 1 "$BANNER_VERSION" || fail "banner's version line: $(row 1)"
  for line in "$(status_row "Printer/Plotter" "Wide-Format Inkjet 36 in")" \
              "$(status_row "Output port" "COM1")" "$(status_row "Baud rate" "2400")" \
              "$(status_row "Plot size" "20.000 x 12.000")" "$(pens_row "N/A" "3")" \
              "$(status_row "Plot rotation" "Yes")"; do
    pane_has_row "$line" || fail "second run: no row \"$line\""
  done
  # Nothing changed: leaving asks nothing, and the file stays.
  press Escape
  check_ended 0 "Normal Termination"
  pane_lacks "Save this configuration?" || fail "a save question with nothing changed"
  cmp -s "$CNF" "$WORK/saved.cnf" || fail "the file changed without a save"
fi

# --- /c: the device menu, its printer/plotter entry, back, out -----------
if run_program menu "$PROGRAM" /c && wait_asked "Enter option number (Esc or 1 to 4): 1"; then
  pane_has_row "You may install any of the devices in the following menu.  Select" || fail "menu help"
  pane_has_row "1.   Change Printer or Plotter configuration" || fail "menu item 1"
  pane_has_row "4.   Change Digitizer configuration" || fail "menu item 4"
  pane_has_row "Esc  Exit INSTALL and return to DOS" || fail "menu Esc line"
  answer 1
  menu_shown && wait_row "Esc  Return to previous menu"
  pane_has_row "$(status_row "Plot size" "20.000 x 12.000")" || fail "menu mode: saved size not shown"
  press Escape
  wait_asked "Enter option number (Esc or 1 to 4): 1"
  press Escape
  check_ended 0 "Normal Termination"
  cmp -s "$CNF" "$WORK/saved.cnf" || fail "the file changed in menu mode"
fi

finish
