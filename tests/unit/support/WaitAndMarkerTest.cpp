// The waiting and the marker the tiers share: a wait succeeds on the poll
// where its condition first holds and otherwise names what it awaited; the
// marker check looks only at what was recorded between its starting point
// and the first marker, and says what came there when it should not have.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "NothingElse.h"
#include "Wait.h"

namespace kv::test {
namespace {

using ::testing::HasSubstr;

TEST(WaitUntilTest, SucceedsOnThePollWhereTheConditionFirstHolds) {
  int polls = 0;
  EXPECT_TRUE(WaitUntil([&] { return ++polls == 3; }, 5s));
  EXPECT_EQ(polls, 3);
}

TEST(WaitUntilTest, NamesWhatItAwaitedWhenTheDeadlinePasses) {
  int polls = 0;
  const testing::AssertionResult result = WaitUntil(
      [&] {
        ++polls;
        return false;
      },
      20ms, "the window");
  EXPECT_FALSE(result);
  EXPECT_THAT(result.message(), HasSubstr("waited 20 ms in vain for the window"));
  EXPECT_GE(polls, 2) << "polled again after the first look";
}

// A log that records one more entry at every read, as a log that other
// threads or processes fill does between two looks.
Log Growing(std::vector<std::string> entries, std::size_t visibleAtFirst) {
  auto visible = std::make_shared<std::size_t>(visibleAtFirst);
  return [entries = std::move(entries), visible] {
    const std::size_t count = std::min(*visible, entries.size());
    if (*visible < entries.size()) ++*visible;
    return std::vector<std::string>(entries.begin(), entries.begin() + count);
  };
}

struct MarkerCase {
  const char* name;
  const char* marker;
  std::vector<std::string> log;
  std::size_t since;
  std::vector<std::string> expected;
  bool holds;
  const char* saying;  // part of the failure message
};

TEST(NothingElseBeforeTest, JudgesOnlyWhatCameBetweenTheStartAndTheFirstMarker) {
  const MarkerCase cases[] = {
      {"nothing before the marker", "key M", {"old", "key M"}, 1, {}, true, ""},
      {"the expected entries",
       "key M",
       {"key A", "key B", "key M"},
       0,
       {"key A", "key B"},
       true,
       ""},
      {"an entry too many",
       "key M",
       {"key A", "key F2", "key M"},
       0,
       {"key A"},
       false,
       "before the marker \"key M\" came { \"key A\", \"key F2\" }"},
      {"an expected entry missing",
       "key M",
       {"key M"},
       0,
       {"key A"},
       false,
       "came {}, expected { \"key A\" }"},
      {"entries before the start", "key M", {"key F2", "key M", "key M"}, 1, {}, true, ""},
      {"entries after the marker", "key M", {"key M", "key F2"}, 0, {}, true, ""},
      {"the marker is found inside an entry",
       "0000004d",
       {"edit 0100 0000004d 00320001"},
       0,
       {},
       true,
       ""},
      {"a marker before the start only",
       "key M",
       {"key M", "key A"},
       1,
       {},
       false,
       "in vain for the marker \"key M\"; recorded meanwhile: { \"key A\" }"},
      {"no marker at all", "key M", {}, 0, {}, false, "in vain for the marker \"key M\""},
  };
  for (const MarkerCase& c : cases) {
    const testing::AssertionResult result =
        NothingElseBefore(c.marker, Growing(c.log, c.log.size()), c.since, c.expected, 30ms);
    EXPECT_EQ(static_cast<bool>(result), c.holds) << c.name << ": " << result.message();
    EXPECT_THAT(result.message(), HasSubstr(c.saying)) << c.name;
  }
}

TEST(NothingElseBeforeTest, WaitsForAMarkerThatIsRecordedLater) {
  const Log log = Growing({"key A", "key B", "key C", "key M"}, 0);
  EXPECT_TRUE(NothingElseBefore("key M", log, 1, {"key B", "key C"}, 5s));
}

}  // namespace
}  // namespace kv::test
