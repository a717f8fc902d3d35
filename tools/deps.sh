#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need, only when one is missing.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev fluid-soundfont-gm
  libavformat-dev libavcodec-dev libavutil-dev
  libsqlite3-dev libsodium-dev libxcb1-dev libfontconfig-dev
  fonts-liberation fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils xvfb
  xscreensaver-data-extra  # the saver benchmark's anchors, the desktop's own saver hacks
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
