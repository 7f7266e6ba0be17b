#pragma once
// The centre-out square spiral in which placements are tried. The walk starts
// at the centre and runs legs of lengths 1, 1, 2, 2, 3, 3, ... up, right,
// down, left (y grows downward); a position's rank is its index in that walk.
// The search finds the matching placement of lowest rank, so any order of
// testing gives the walk's answer as long as ranks decide between matches.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kv::spiral {

// Half of the size, a half going to the even neighbour (5 -> 2, 7 -> 4, 1 -> 0).
constexpr std::int32_t Centre(std::int32_t size) {
  std::int32_t half = size / 2;
  if (size % 2 != 0 && half % 2 != 0) ++half;
  return half;
}

// Rank of the position (dx, dy) relative to the centre. Leg pair t covers, in
// order: x = -t for y from t up to -t; y = -t-1 for x from -t to t; x = t+1
// for y from -t-1 down to t; y = t+1 for x from t+1 back to -t.
constexpr std::int64_t Rank(std::int64_t dx, std::int64_t dy) {
  const std::int64_t ady = dy < 0 ? -dy : dy;
  if (dx <= 0 && -dx >= ady) {
    const std::int64_t t = -dx;
    return 2 * t * (2 * t + 1) + (t - dy);
  }
  if (dy <= -1 && (dx < 0 ? -dx : dx) <= -dy - 1) {
    const std::int64_t t = -dy - 1;
    return (2 * t + 1) * (2 * t + 1) + dx + t;
  }
  if (dx >= 1 && dy >= -dx && dy <= dx - 1) {
    const std::int64_t t = dx - 1;
    return (2 * t + 1) * (2 * t + 2) + dy + t + 1;
  }
  const std::int64_t t = dy - 1;
  return (2 * t + 2) * (2 * t + 2) + t + 1 - dx;
}

// Every position whose larger offset max(|dx|, |dy|) is d >= 1 has a rank of
// at least (2d - 1)^2, so once a match of rank `best` is known only offsets up
// to this bound can still beat it. -1 when nothing can (best == 0).
inline std::int64_t ReachBelow(std::int64_t best) {
  if (best <= 0) return -1;
  auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(best - 1)));
  while (root * root > best - 1) --root;
  while ((root + 1) * (root + 1) <= best - 1) ++root;
  return (root + 1) / 2;
}

struct RowBest {
  std::int64_t rank;
  std::int64_t dx;
};

// Lowest rank in row dy over dx in [lo, hi] (lo <= hi). Within one leg the
// rank is monotonic in dx, and legs change only at dx = +-|dy| and their
// neighbours, so the minimum lies at an end of the range or at one of those.
inline RowBest LowestInRow(std::int64_t dy, std::int64_t lo, std::int64_t hi) {
  const std::int64_t a = dy < 0 ? -dy : dy;
  const std::int64_t points[] = {lo, hi, -a - 1, -a, -a + 1, a - 1, a, a + 1};
  RowBest best{Rank(lo, dy), lo};
  for (const std::int64_t p : points) {
    const std::int64_t dx = std::clamp(p, lo, hi);
    const std::int64_t r = Rank(dx, dy);
    if (r < best.rank) best = {r, dx};
  }
  return best;
}

}  // namespace kv::spiral
