#!/bin/bash
# Every folder includes only what its layer may, so that each program stands
# on the PC beneath it and no folder leans on one above it:
#
#   platform/pc         nothing outside itself
#   platform/terminal   platform/pc
#   platform/page       platform/pc, platform/terminal
#   platform/testing    platform/pc
#   corvid/state        platform/pc
#   corvid/data         corvid/state
#   corvid/output       corvid/state, penplot/plot_file (the plot file's writer)
#   corvid/charts       corvid/output, corvid/state
#   corvid/shell        corvid/charts, corvid/output, corvid/state
#   corvid/commands     corvid/shell, corvid/charts, corvid/output, corvid/data, corvid/state
#   corvid/cli          corvid/commands and all below it, penplot
#   corvid/main.cpp     all of corvid, platform/page, platform/terminal
#   drivers/format      platform/pc
#   drivers/runtime     nothing outside itself
#   install/            platform/pc, platform/terminal, drivers/format, drivers/runtime
#   penplot/plot_file   platform/pc, penplot/drawing/plot_commands.h (the reader's
#                       list of commands, a header without code)
#   penplot/drawing     platform/pc
#   penplot/lettering   penplot/drawing, platform/pc
#   penplot/page        penplot/drawing, penplot/plot_file, platform/pc, drivers/format
#   penplot/picture     penplot/page, penplot/lettering, penplot/drawing, platform/pc
#   penplot/device      all of penplot, platform/pc, drivers/format, drivers/runtime
#   penplot/device_streams  penplot/drawing, penplot/lettering, penplot/page,
#                       penplot/plot_file, platform/pc (the readers of what
#                       devices are sent, which the program and the tests share)
#   penplot/view        penplot/drawing, penplot/page, platform/pc (--view's pen
#                       on the graphics page)
#   penplot/main.cpp    all of penplot, platform/pc, drivers/format, drivers/runtime,
#                       platform/page, platform/terminal (--view's terminal)
#
# Every folder may include itself, and every corvid folder platform/pc; any
# file may include the suite's generated version, suite_version.h.
# Only quoted includes are checked, and they are written from the top of the
# tree; a folder that does not exist (install/ before its first file) passes.
# Usage: check_layers.sh <top of the source tree>
root=${1:?usage: check_layers.sh <top of the source tree>}
cd "$root" || exit 2

corvid_lower='corvid/shell corvid/charts corvid/output corvid/data corvid/state penplot/plot_file'
declare -A allowed=(
  [platform/pc]=''
  [platform/terminal]='platform/pc'
  [platform/page]='platform/pc platform/terminal'
  [platform/testing]='platform/pc'
  [corvid/state]='platform/pc'
  [corvid/data]='corvid/state platform/pc'
  [corvid/output]='corvid/state penplot/plot_file platform/pc'
  [corvid/charts]='corvid/output corvid/state penplot/plot_file platform/pc'
  [corvid/shell]='corvid/charts corvid/output corvid/state penplot/plot_file platform/pc'
  [corvid/commands]="$corvid_lower platform/pc"
  [corvid/cli]="corvid/commands $corvid_lower platform/pc penplot"
  [corvid/main.cpp]="corvid/cli corvid/commands $corvid_lower platform/pc platform/page platform/terminal"
  [drivers/format]='platform/pc'
  [drivers/runtime]=''
  [install]='platform/pc platform/terminal drivers/format drivers/runtime'
  [penplot/plot_file]='platform/pc penplot/drawing/plot_commands.h'
  [penplot/drawing]='platform/pc'
  [penplot/lettering]='penplot/drawing platform/pc'
  [penplot/page]='penplot/drawing penplot/plot_file platform/pc drivers/format'
  [penplot/picture]='penplot/page penplot/lettering penplot/drawing platform/pc'
  [penplot/device]='penplot platform/pc drivers/format drivers/runtime'
  [penplot/device_streams]='penplot/drawing penplot/lettering penplot/page penplot/plot_file platform/pc'
  [penplot/view]='penplot/drawing penplot/page platform/pc'
  [penplot/main.cpp]='penplot platform/pc drivers/format drivers/runtime platform/page platform/terminal'
)

violations=0

# check FILE LAYER: every quoted include of FILE must lie in LAYER itself or
# in one of the folders LAYER may include.
check() {
  local file=$1 layer=$2 line target ok prefix
  while IFS= read -r line; do
    target=${line#*\"}
    target=${target%%\"*}
    ok=0
    [ "$target" = suite_version.h ] && ok=1
    for prefix in $layer ${allowed[$layer]}; do
      case $target in "$prefix"/* | "$prefix") ok=1 ;; esac
    done
    if [ $ok = 0 ]; then
      echo "$file: includes \"$target\", which $layer may not"
      violations=$((violations + 1))
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
}

# Folders below corvid/, platform/ and penplot/ that the rules do not name
# are refused too, so a new one gets its place in the layering before it
# gets code.
for dir in corvid/*/ platform/*/ penplot/*/; do
  [ -d "$dir" ] || continue
  dir=${dir%/}
  if [ -z "${allowed[$dir]+set}" ]; then
    echo "$dir: a folder without a layer; give it one in $0"
    violations=$((violations + 1))
  fi
done

while IFS= read -r -d '' file; do
  case $file in
    corvid/main.cpp) layer=corvid/main.cpp ;;
    corvid/*/*) layer=corvid/$(echo "${file#corvid/}" | cut -d/ -f1) ;;
    platform/*/*) layer=platform/$(echo "${file#platform/}" | cut -d/ -f1) ;;
    drivers/format/*) layer=drivers/format ;;
    drivers/runtime/*) layer=drivers/runtime ;;
    install/*) layer=install ;;
    penplot/main.cpp) layer=penplot/main.cpp ;;
    penplot/*/*) layer=penplot/$(echo "${file#penplot/}" | cut -d/ -f1) ;;
    *) layer='' ;;
  esac
  if [ -z "$layer" ] || [ -z "${allowed[$layer]+set}" ]; then
    echo "$file: outside every layer"
    violations=$((violations + 1))
    continue
  fi
  check "$file" "$layer"
done < <(find corvid platform drivers install penplot -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null)

if [ "$violations" -ne 0 ]; then
  echo "$violations include(s) against the layering"
  exit 1
fi
echo "every include within its layer"
