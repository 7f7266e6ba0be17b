#pragma once
// How a benchmark runs: in full (scripts/bench.sh, the figures to read) or,
// with --short, once and briefly, so that the test run shows it still builds
// and runs. A short run's figures mean nothing; its own checks still count.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kv::bench {

enum class BenchMode { Full, Short };

// The mode named on the command line. `more` names the further arguments a
// benchmark takes (nullptr: none); anything else ends the program with a
// usage message, so a mistyped flag never runs the full length silently.
inline BenchMode ModeFromArguments(int argc, char** argv, const char* more = nullptr) {
  BenchMode mode = BenchMode::Full;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--short") == 0) {
      mode = BenchMode::Short;
    } else if (more == nullptr || argv[i][0] == '-') {
      std::fprintf(stderr, "usage: %s [--short]%s%s\n  unknown argument: %s\n", argv[0],
                   more != nullptr ? " " : "", more != nullptr ? more : "", argv[i]);
      std::exit(2);
    }
  }
  return mode;
}

// The arguments other than the mode, in order.
inline std::vector<const char*> PositionalArguments(int argc, char** argv) {
  std::vector<const char*> positional;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--short") != 0) positional.push_back(argv[i]);
  }
  return positional;
}

// A count for the mode: the full one, or the short one.
inline int ForMode(BenchMode mode, int full, int brief) {
  return mode == BenchMode::Short ? brief : full;
}

}  // namespace kv::bench
