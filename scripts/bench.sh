#!/usr/bin/env bash
# Builds the benchmarks in a native Release tree (build/bench, no sanitizers,
# no fuzzers) and runs every benchmark executable it finds there whose name
# starts with bench_. OpenCV is a benchmark-only dependency: it is installed
# here when missing, and a benchmark built without it says so and skips the
# columns that need it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench"

if ! dpkg-query -W -f='${Status}' libopencv-dev 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    install=(apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends libopencv-dev)
    "${install[@]}" || { apt-get -o DPkg::Lock::Timeout=600 update -qq && "${install[@]}"; } ||
      echo "bench: libopencv-dev could not be installed; OpenCV columns will be skipped" >&2
  else
    echo "bench: libopencv-dev is missing and this is not root; OpenCV columns will be skipped" >&2
  fi
fi

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
# The compiler cache, where one is installed, as scripts/build.sh uses it.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DKV_SANITIZE=OFF -DKV_FUZZ=OFF -DKV_BENCH=ON
# Only the benchmark targets (named bench_*), not the whole tree.
mapfile -t targets < <(cmake --build "$build" --target help |
  grep -oE '(^|\.\.\. )bench_[A-Za-z0-9_]+' | sed 's/^\.\.\. //' | sort -u)
if [ ${#targets[@]} -eq 0 ]; then targets=(all); fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

mapfile -t benchmarks < <(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort)
if [ ${#benchmarks[@]} -eq 0 ]; then
  echo "bench: no benchmark executables under $build/bench" >&2
  exit 1
fi
status=0
for benchmark in "${benchmarks[@]}"; do
  echo "=== $(basename "$benchmark")"
  "$benchmark" || { echo "bench: $(basename "$benchmark") failed" >&2; status=1; }
done

# A build's output is kept out of the figures, and shown when it fails.
build_quietly() {
  local log
  log=$(mktemp)
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "bench: the build failed: $*" >&2
    exit 1
  fi
  rm -f "$log"
}

# The Windows side's benchmarks run under Wine on the virtual screen. The
# start-up benchmark starts the native tree's data service, as the
# end-to-end tests do: build that one program there (the whole native tree
# is not needed).
arch=$("$root/scripts/wine-arch.sh")
tree=win32
[ "$arch" = win64 ] && tree=win64
KV_BUILD_TARGETS=korvane-dataserver build_quietly "$root/scripts/build.sh" native
build_quietly "$root/scripts/build.sh" "$tree"
for benchmark in "$root/build/$tree/bin"/bench_*.exe; do
  [ -e "$benchmark" ] || continue
  echo "=== $(basename "$benchmark") (Wine, $arch)"
  KV_WINE_ARCH=$arch KV_WINE_XVFB=1 "$root/scripts/wine-env.sh" --zh wine "$benchmark" ||
    { echo "bench: $(basename "$benchmark") failed" >&2; status=1; }
done
exit $status
