#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the native tree (core unit
# tests with ASan/UBSan and the fuzz smoke runs) and the Windows trees, then
# runs the Windows and end-to-end tiers under Wine on a virtual display.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
jobs=$(nproc)
started=$SECONDS

"$repo/scripts/install-deps.sh"

# The shipped program is the 32-bit build. Where this kernel runs no 32-bit
# programs, the Windows tiers run the 64-bit build of the same sources, and
# the 32-bit tree builds what ships (the program and its libraries) so that
# it is compiled and linked in every run.
arch=$("$repo/scripts/wine-arch.sh")
"$repo/scripts/build.sh" native
if [ "$arch" = win64 ]; then
  echo "== this kernel runs no 32-bit programs: the Windows tiers run the 64-bit build"
  KV_BUILD_TARGETS=shipped "$repo/scripts/build.sh" win32
  "$repo/scripts/build.sh" win64
  tree=build/win64
else
  "$repo/scripts/build.sh" win32
  tree=build/win32
fi
echo "== built in $((SECONDS - started)) s"

echo "== unit tier (native)"
ctest --test-dir build/native --output-on-failure -j "$jobs"

echo "== win and e2e tiers (Wine, $arch)"
KV_WINE_ARCH=$arch KV_WINE_XVFB=1 "$repo/scripts/wine-env.sh" --zh \
  ctest --test-dir "$tree" --output-on-failure
echo "== packages: zip, installer under Wine, .deb"
KV_WINE_ARCH=$arch "$repo/scripts/package-test.sh"
echo "== every tier passed in $((SECONDS - started)) s"
