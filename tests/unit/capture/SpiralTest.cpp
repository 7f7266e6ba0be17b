/*
 * Checks the spiral helpers against a plain walk built here. Rank must equal an offset's index in
 * that walk. ReachBelow must bound how far any offset ranked below a given rank can lie.
 * LowestInRow must agree with a brute-force scan of a row segment. Centre is checked on known
 * sizes, and the reference area walk on a 3 x 2 area whose edges cut the spiral.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ReferenceImageSearch.h"
#include "core/capture/Spiral.h"

namespace kv {
namespace {

// Positions relative to the start, in the order a leg-by-leg walk visits them.
std::vector<std::pair<int, int>> WalkOffsets(int count) {
  std::vector<std::pair<int, int>> visited;
  int x = 0;
  int y = 0;
  // Directions per leg in order up, right, down, left; y grows downward, so up is -1.
  const int stepX[] = {0, 1, 0, -1};
  const int stepY[] = {-1, 0, 1, 0};
  for (int leg = 0; static_cast<int>(visited.size()) < count; ++leg) {
    // Leg lengths run 1, 1, 2, 2, 3, 3 and so on. Each position is recorded before the step, so
    // index 0 is the start, and the walk stops mid-leg once count is reached.
    for (int s = 0; s < leg / 2 + 1 && static_cast<int>(visited.size()) < count; ++s) {
      visited.emplace_back(x, y);
      x += stepX[leg % 4];
      y += stepY[leg % 4];
    }
  }
  return visited;
}

TEST(SpiralTest, CentreRoundsHalvesToTheEvenNeighbour) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2},  {4, 2},      {5, 2},
                                       {6, 3}, {7, 4}, {9, 4}, {11, 6}, {1080, 540}, {1919, 960}};
  for (const auto& [size, centre] : cases) EXPECT_EQ(spiral::Centre(size), centre) << size;
}

TEST(SpiralTest, WalkStartsUpThenRightThenDownThenLeft) {
  const std::vector<std::pair<int, int>> expected = {{0, 0},  {0, -1}, {1, -1}, {1, 0},   {1, 1},
                                                     {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}, {-1, -2},
                                                     {0, -2}, {1, -2}, {2, -2}, {2, -1}};
  EXPECT_EQ(WalkOffsets(static_cast<int>(expected.size())), expected);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(spiral::Rank(expected[i].first, expected[i].second), static_cast<std::int64_t>(i));
  }
}

TEST(SpiralTest, RankIsTheIndexInTheWalkEverywhere) {
  // A walk of (2k + 1)^2 positions fills the square of radius k, so 121 * 121 positions cover
  // radius 60.
  const auto walk = WalkOffsets(121 * 121);  // every offset within 60 of the start
  for (std::size_t i = 0; i < walk.size(); ++i) {
    ASSERT_EQ(spiral::Rank(walk[i].first, walk[i].second), static_cast<std::int64_t>(i))
        << walk[i].first << "," << walk[i].second;
  }
}

TEST(SpiralTest, ReachBoundsEveryOffsetThatCouldBeatAMatch) {
  for (std::int64_t best = 0; best < 2000; ++best) {
    const std::int64_t reach = spiral::ReachBelow(best);
    for (int dy = -30; dy <= 30; ++dy) {
      for (int dx = -30; dx <= 30; ++dx) {
        const std::int64_t far = std::max(std::abs(dx), std::abs(dy));
        // Only offsets inside the ±30 window are checked; any whose rank is below best must lie
        // within reach.
        if (spiral::Rank(dx, dy) < best) {
          ASSERT_LE(far, reach) << best << " " << dx << "," << dy;
        }
      }
    }
  }
}

TEST(SpiralTest, LowestInRowMatchesEveryColumnTried) {
  for (int dy = -12; dy <= 12; ++dy) {
    for (int lo = -14; lo <= 14; ++lo) {
      for (int hi = lo; hi <= 14; ++hi) {
        std::int64_t best = spiral::Rank(lo, dy);
        int bestDx = lo;
        for (int dx = lo; dx <= hi; ++dx) {
          if (spiral::Rank(dx, dy) < best) best = spiral::Rank(dx, dy), bestDx = dx;
        }
        const spiral::RowBest row = spiral::LowestInRow(dy, lo, hi);
        ASSERT_EQ(row.rank, best) << dy << " [" << lo << "," << hi << "]";
        ASSERT_EQ(row.dx, bestDx);
      }
    }
  }
}

TEST(SpiralTest, ReferenceWalkCountsOnlyPositionsInsideTheArea) {
  // A 3 x 2 area: centre (2, 1); the walk leaves the area at once and must
  // still reach all six positions before giving up.
  std::vector<std::pair<int, int>> tested;
  std::int32_t x = 0;
  std::int32_t y = 0;
  EXPECT_FALSE(reference::SpiralWalk(
      3, 2,
      [&](std::int32_t px, std::int32_t py) {
        tested.emplace_back(px, py);
        return false;
      },
      x, y));
  // Offsets (1, -1) through (-1, 1) land outside the area and are skipped; the last two positions
  // come from the leg at dx = -2.
  const std::vector<std::pair<int, int>> expected = {{2, 1}, {2, 0}, {1, 1},
                                                     {1, 0}, {0, 1}, {0, 0}};
  EXPECT_EQ(tested, expected);
  // When no position is accepted, the outputs are set to -1, -1.
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
}

}  // namespace
}  // namespace kv
