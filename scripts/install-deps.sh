#!/usr/bin/env bash
# Installs what building, running and testing Korvane needs on Debian 12 (as root).
# Idempotent: does nothing when every package is already present.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 libz-mingw-w64-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libsqlite3-dev zlib1g-dev
  # the data service's shared store, and the PostgreSQL its tests start
  libpq-dev postgresql-15
  # the reference DES of the string cipher's tests
  openssl
  # run and test under Wine on a virtual display (imagemagick's "import"
  # takes screenshots of it)
  wine wine32:i386 wine64 fonts-wine
  xvfb imagemagick
  locales fonts-wqy-microhei
  # packages: the portable zip, the installer (NSIS), the data service's
  # .deb, and the checks of all three (systemd-analyze verifies the unit)
  nsis zip unzip dpkg-dev systemd
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
need_i386=0
dpkg --print-foreign-architectures | grep -qx i386 || need_i386=1
if [ ${#missing[@]} -eq 0 ] && [ "$need_i386" = 0 ]; then
  echo "install-deps: everything is present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages: ${missing[*]}; run this as root" >&2
  exit 1
fi
if [ "$need_i386" = 1 ]; then
  dpkg --add-architecture i386
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
