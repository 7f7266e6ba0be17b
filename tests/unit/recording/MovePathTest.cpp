#include <gtest/gtest.h>

#include <vector>

#include "core/recording/MovePath.h"

namespace kv {
namespace {

struct PathCase {
  const char* name;
  std::vector<Point> path;
  double tolerance;
  std::vector<std::size_t> kept;
};

const PathCase kPaths[] = {
    {"EmptyPath", {}, 4, {}},
    {"OnePoint", {{3, 3}}, 4, {0}},
    {"StraightLineKeepsItsEnds", {{0, 0}, {10, 10}, {20, 21}, {30, 30}, {40, 40}}, 2, {0, 4}},
    {"CornerIsKept", {{0, 0}, {50, 1}, {100, 0}, {101, 50}, {100, 100}}, 4, {0, 2, 4}},
    {"BendWithinToleranceGoes", {{0, 0}, {50, 10}, {100, 0}}, 12, {0, 2}},
    {"BendBeyondToleranceStays", {{0, 0}, {50, 10}, {100, 0}}, 8, {0, 1, 2}},
    {"TripBackToItsStartKeepsTheTurn", {{0, 0}, {50, 0}, {100, 0}, {50, 0}, {0, 0}}, 4, {0, 2, 4}},
};

class Path : public ::testing::TestWithParam<PathCase> {};

TEST_P(Path, KeepsTheFewestPointsWithinTolerance) {
  EXPECT_EQ(SimplifyPath(GetParam().path, GetParam().tolerance), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Paths, Path, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// A long zig-zag trip (a user circling for minutes) neither recurses deep nor
// loses a turn bigger than the tolerance.
TEST(SimplifyPath, LongZigZagKeepsEveryTurn) {
  std::vector<Point> path;
  for (int i = 0; i < 200000; ++i)
    path.push_back({i, (i / 1000) % 2 == 0 ? i % 1000 : 1000 - i % 1000});
  const std::vector<std::size_t> kept = SimplifyPath(path, 2);
  EXPECT_EQ(kept.size(), 201u);
}

}  // namespace
}  // namespace kv
