#pragma once
// The one way a fuzz target reports a broken invariant: it names it and
// aborts, so libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

namespace kv {

inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace kv
