#!/bin/sh
# Installs the Debian packages the build and the tests need, when run as root;
# otherwise prints the one line that would install the missing ones.
set -e
packages="cmake ninja-build g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
libncurses-dev zlib1g-dev libpng-dev tmux libunicorn-dev nasm"
if [ "$1" = "--test" ]; then
  # View's end-to-end tests show the page in real pixel terminals.
  packages="$packages xterm kitty xvfb imagemagick xdotool fonts-dejavu-core"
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
  exit 1
fi
