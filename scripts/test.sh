#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the native tree (core unit
# tests with ASan/UBSan and the fuzz smoke runs) and the Windows trees, then
# runs the Windows and end-to-end tiers under Wine on a virtual display.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
jobs=$(nproc)

"$repo/scripts/install-deps.sh"
"$repo/scripts/build.sh" native win32

echo "== unit tier (native)"
ctest --test-dir build/native --output-on-failure -j "$jobs"

# The shipped program is the 32-bit build. Where this kernel runs no 32-bit
# programs, the Windows tiers run the 64-bit build of the same sources.
arch=$("$repo/scripts/wine-arch.sh")
tree=build/win32
if [ "$arch" = win64 ]; then
  echo "== this kernel runs no 32-bit programs: the Windows tiers run the 64-bit build"
  "$repo/scripts/build.sh" win64
  tree=build/win64
fi
echo "== win and e2e tiers (Wine, $arch)"
KV_WINE_ARCH=$arch KV_WINE_XVFB=1 "$repo/scripts/wine-env.sh" --zh \
  ctest --test-dir "$tree" --output-on-failure
