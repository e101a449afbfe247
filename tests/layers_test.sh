#!/bin/bash
# The layering check finds what it must: a small tree with one include
# against each kind of rule, and one of every kind that is allowed, must give
# exactly the refusals expected. Then the real tree must pass.
# Usage: layers_test.sh <top of the source tree>
root=${1:?usage: layers_test.sh <top of the source tree>}
check=$root/tools/check_layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() {  # put FILE INCLUDED...: a file that includes each of the others
  mkdir -p "$tree/$(dirname "$1")"
  local file=$1
  shift
  for inc in "$@"; do echo "#include \"$inc\""; done >"$tree/$file"
}
put platform/pc/a.h platform/pc/b.h
put platform/pc/b.h platform/terminal/t.h                   # up from the PC
put platform/terminal/t.h platform/pc/a.h platform/page/p.h  # up from the terminal
put platform/page/p.h platform/pc/a.h platform/terminal/t.h
put platform/testing/s.h platform/pc/a.h platform/terminal/t.h  # the test host sees no terminal
put corvid/state/s.h platform/pc/a.h corvid/data/d.h         # state leans on data
put corvid/data/d.h corvid/state/s.h platform/terminal/t.h   # a program's folder on the terminal
put corvid/output/o.h corvid/state/s.h penplot/plot_file/w.h corvid/charts/c.h  # plot files, but no chart
put corvid/charts/c.h corvid/output/o.h corvid/shell/h.h     # charts up to the shell
put corvid/shell/h.h corvid/output/o.h corvid/charts/c.h corvid/commands/k.h  # the charts, not the commands
put corvid/commands/k.h corvid/shell/h.h corvid/charts/c.h corvid/data/d.h
put corvid/main.cpp corvid/commands/k.h platform/page/p.h platform/terminal/t.h
put corvid/stray/x.h corvid/state/s.h                        # a folder without a layer
put install/i.cpp platform/pc/a.h platform/terminal/t.h corvid/state/s.h platform/page/p.h drivers/format/f.h
put drivers/format/f.h platform/pc/a.h install/i.h             # the shared format leans on a program
put penplot/main.cpp platform/pc/a.h drivers/format/f.h install/i.h corvid/state/s.h platform/terminal/t.h penplot/picture/m.h platform/page/p.h
put penplot/r.cpp platform/pc/a.h                            # beside main.cpp, in no folder
put penplot/drawing/d.h platform/pc/a.h penplot/lettering/l.h   # the pen's commands on their lettering
put penplot/lettering/l.h penplot/drawing/d.h penplot/picture/m.h  # lettering up to the pictures
put penplot/page/s.h penplot/drawing/d.h penplot/plot_file/w.h drivers/format/f.h penplot/lettering/l.h
put penplot/picture/m.h penplot/page/s.h penplot/lettering/l.h penplot/drawing/d.h penplot/device/v.h
put penplot/device/v.h penplot/picture/m.h drivers/runtime/r.h platform/terminal/t.h
put penplot/stray/x.h penplot/drawing/d.h
put penplot/plot_file/w.h platform/pc/a.h penplot/drawing/plot_commands.h penplot/lettering/lettering.h  # the command list only
put penplot/device_streams/s.cpp penplot/drawing/d.h penplot/page/s.h penplot/plot_file/w.h drivers/runtime/r.h penplot/device/v.h  # no module runs
put penplot/view/w.cpp penplot/drawing/d.h penplot/page/s.h platform/pc/a.h platform/terminal/t.h  # the terminal is main's

failures=0
out=$(bash "$check" "$tree")
status=$?
expected=(
  'platform/pc/b.h: includes "platform/terminal/t.h"'
  'platform/terminal/t.h: includes "platform/page/p.h"'
  'platform/testing/s.h: includes "platform/terminal/t.h"'
  'corvid/state/s.h: includes "corvid/data/d.h"'
  'corvid/data/d.h: includes "platform/terminal/t.h"'
  'corvid/charts/c.h: includes "corvid/shell/h.h"'
  'corvid/output/o.h: includes "corvid/charts/c.h"'
  'corvid/shell/h.h: includes "corvid/commands/k.h"'
  'corvid/stray: a folder without a layer'
  'corvid/stray/x.h: outside every layer'
  'install/i.cpp: includes "corvid/state/s.h"'
  'install/i.cpp: includes "platform/page/p.h"'
  'drivers/format/f.h: includes "install/i.h"'
  'penplot/main.cpp: includes "install/i.h"'
  'penplot/main.cpp: includes "corvid/state/s.h"'
  'penplot/r.cpp: outside every layer'
  'penplot/drawing/d.h: includes "penplot/lettering/l.h"'
  'penplot/lettering/l.h: includes "penplot/picture/m.h"'
  'penplot/page/s.h: includes "penplot/lettering/l.h"'
  'penplot/picture/m.h: includes "penplot/device/v.h"'
  'penplot/device/v.h: includes "platform/terminal/t.h"'
  'penplot/stray: a folder without a layer'
  'penplot/stray/x.h: outside every layer'
  'penplot/plot_file/w.h: includes "penplot/lettering/lettering.h"'
  'penplot/device_streams/s.cpp: includes "drivers/runtime/r.h"'
  'penplot/device_streams/s.cpp: includes "penplot/device/v.h"'
  'penplot/view/w.cpp: includes "platform/terminal/t.h"'
)
for want in "${expected[@]}"; do
  grep -qF "$want" <<<"$out" || { echo "FAIL: not reported: $want"; failures=$((failures + 1)); }
done
got=$(grep -c ', which \|without a layer\|outside every layer' <<<"$out")
if [ "$got" -ne "${#expected[@]}" ]; then
  echo "FAIL: $got refusals instead of ${#expected[@]}:"
  echo "$out"
  failures=$((failures + 1))
fi
[ "$status" -ne 0 ] || { echo "FAIL: a tree against the layering passed"; failures=$((failures + 1)); }

# No install/ or penplot/ at all is no fault.
rm -rf "$tree/install" "$tree/penplot" "$tree/drivers" "$tree/corvid/stray"
for f in platform/pc/b.h platform/terminal/t.h platform/testing/s.h corvid/state/s.h corvid/data/d.h corvid/output/o.h corvid/charts/c.h corvid/shell/h.h; do
  : >"$tree/$f"
done
bash "$check" "$tree" >/dev/null || { echo "FAIL: a sound tree without install/ was refused"; bash "$check" "$tree"; failures=$((failures + 1)); }

bash "$check" "$root" || failures=$((failures + 1))

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
