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

# Every benchmark is built with its tree (bench_* targets) and run once in
# its short mode, under the ctest label "bench": a benchmark that no longer
# builds stops the build above, one that no longer runs fails here.
bench_runs() {
  local count
  count=$(ctest --test-dir "$1" -N -L bench | sed -n 's/^Total Tests: //p')
  if [ "${count:-0}" -eq 0 ]; then
    echo "test: no benchmark is built in $1" >&2
    exit 1
  fi
}
bench_runs build/native

echo "== unit tier (native)"
ctest --test-dir build/native --output-on-failure -j "$jobs" -LE bench
echo "== benchmarks (native), each once in its short mode"
ctest --test-dir build/native --output-on-failure -L bench

echo "== win and e2e tiers, then the Windows benchmarks once each (Wine, $arch)"
bench_runs "$tree"
KV_WINE_ARCH=$arch KV_WINE_XVFB=1 "$repo/scripts/wine-env.sh" --zh \
  sh -c 'ctest --test-dir "$1" --output-on-failure -LE bench &&
         ctest --test-dir "$1" --output-on-failure -L bench' sh "$tree"
echo "== packages: zip, installer under Wine, .deb"
KV_WINE_ARCH=$arch "$repo/scripts/package-test.sh"
echo "== every tier passed in $((SECONDS - started)) s"
