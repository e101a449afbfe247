#!/bin/sh
# Installs the Debian packages the build and the tests need, when run as root;
# otherwise prints the one line that would install the missing ones.
#   scripts/deps.sh [--test]     --test adds what the end-to-end tests drive
#   scripts/deps.sh --bench      adds what the whole-program benchmarks compare
#                                against and time with
# CORVID_SKIP_DEPS=1 skips the whole check (a machine set up by other means).
set -e
if [ -n "${CORVID_SKIP_DEPS:-}" ]; then
  exit 0
fi

# libagg-dev rasterises the PNGs (a static archive); cairo only draws the
# pictures the tests compare them with; strace stops the static programs at
# the moment a test must end them.
packages="cmake ninja-build g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
libncurses-dev zlib1g-dev libdeflate-dev libpng-dev tmux libunicorn-dev nasm
libagg-dev libcairo2-dev libhersheyfont-dev hershey-fonts-data strace"
if [ "$1" = "--test" ]; then
  # View's end-to-end tests show the page in real pixel terminals; the suite
  # is also built once with clang; the pictures' texts are read back as
  # readers find them (pdftotext, xmllint).
  packages="$packages xterm kitty xvfb imagemagick xdotool fonts-dejavu-core clang poppler-utils
libxml2-utils"
  # penplot's HP-GL reader is checked against an independent one.
  packages="$packages hp2xx"
fi
if [ "$1" = "--bench" ]; then
  # bench/pictures_floor.sh times corvid and penplot against the floor,
  # gnuplot's terminals and one mawk pass over a CSV file; bench/corvid/plot_vs_gnuplot.sh and
  # bench/penplot/penplot_vs_gnuplot.sh do so with hyperfine, and read peak
  # memory from GNU time; bench/largest_chart_bench.sh reads hyperfine's
  # JSON results with jq.
  packages="$packages hyperfine gnuplot-nox time mawk jq"
fi

if ! command -v dpkg-query >/dev/null 2>&1; then
  # Not a Debian system: nothing can be checked, so nothing is installed
  # blindly. CMake names whatever is really missing.
  echo "deps.sh: no dpkg-query here, so these packages (Debian names) were not checked:"
  echo " " $packages
  exit 0
fi

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null || true
  apt-get install -y -qq $missing >/dev/null
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install$missing"
  echo "(or set CORVID_SKIP_DEPS=1 to build with what this machine has)"
  exit 1
fi
