#!/usr/bin/env bash
# Installs what building, running and testing Korvane needs on Debian 12 (as root).
# Idempotent: does nothing when every package is already present.
set -euo pipefail

packages=(
  # build
  cmake make ninja-build g++ git pkg-config
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 libz-mingw-w64-dev
  googletest libbenchmark-dev
  clang libclang-rt-14-dev
  libsqlite3-dev zlib1g-dev
  # run and test under Wine on a virtual display
  wine wine32:i386 wine64 fonts-wine
  xvfb x11-utils xdotool imagemagick
  locales fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages: ${missing[*]}; run this as root" >&2
  exit 1
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
