#!/usr/bin/env bash
# Configures and builds the named trees (default: native and win32):
#   native  core + unit tests (clang, ASan/UBSan) + fuzz targets, build/native
#   win32   Korvane.exe and companions for 32-bit Windows (shipped), build/win32
#   win64   the same sources for 64-bit Windows (tests only), build/win64
# KV_BUILD_TARGETS=shipped builds only what ships (Korvane.exe and the
# companion libraries) in the Windows trees; any other value names the
# targets to build (for example korvane-dataserver in the native tree).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
[ $# -gt 0 ] || set -- native win32

for tree in "$@"; do
  case "$tree" in
    native) args=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKV_BENCH=ON) ;;
    win32) args=(-DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-i686.cmake") ;;
    win64) args=(-DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-x86_64.cmake") ;;
    *) echo "build: unknown tree '$tree'" >&2; exit 2 ;;
  esac
  # A compiler cache, where one is installed, serves rebuilds and other
  # work trees of the same sources (paths taken relative to the parent).
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$repo")} CCACHE_NOHASHDIR=true
    # Files compiled with a precompiled header are cached only with these
    # (ccache counts them "could not use precompiled header" otherwise). The
    # header holds the tree's absolute paths, so such files hit within one
    # tree, not across work trees.
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros,include_file_mtime,include_file_ctime
    args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  echo "== build $tree"
  cmake -S . -B "build/$tree" -G Ninja "${args[@]}" >/dev/null
  case "${KV_BUILD_TARGETS:-all}" in
    all) cmake --build "build/$tree" ;;
    shipped)
      if [ "$tree" = native ]; then
        cmake --build "build/$tree"
      else
        cmake --build "build/$tree" --target kv_shipped
      fi ;;
    *) read -ra targets <<<"$KV_BUILD_TARGETS"
       cmake --build "build/$tree" --target "${targets[@]}" ;;
  esac
done
