// API edge cases: the screen scale, stepped moves, button codes.
#include <gmock/gmock.h>

#include <limits>

#include "input/SendTestSupport.h"

namespace kv::testing {
namespace {

using ::testing::SizeIs;

std::string MoveRecord(std::int64_t dx, std::int64_t dy) {
  return "SendInput(mouse," + std::to_string(dx) + "," + std::to_string(dy) + ",0,0x8001)";
}

TEST(ScreenScaleTest, IsRoundedDownAndNeverDividesByZero) {
  struct Case {
    std::int32_t pixels;
    std::int32_t scale;
  };
  const Case cases[] = {{1920, 34}, {1080, 60}, {1024, 64}, {768, 85},
                        {2, 65535}, {1, 65535}, {0, 65535}, {-7, 65535}};
  for (const Case& c : cases) EXPECT_EQ(ScreenScaleFor(c.pixels), c.scale) << c.pixels;
}

TEST(ScreenScaleTest, IsTakenOnceWhenTheSenderIsMade) {
  fakes::FakeInputBackend fake;
  fake.system.SetScreenSize(1024, 768);
  InputSender sender(fake.system, fake.controller, fake.driver);
  fake.system.SetScreenSize(1920, 1080);  // a later change of resolution
  EXPECT_EQ(sender.Api().ScreenScaleX(), 64);
  EXPECT_EQ(sender.Api().ScreenScaleY(), 85);
}

using ApiTest = SendTest;

TEST_F(ApiTest, MovesInStepsOfAtMostTheLargestStepPerAxis) {
  struct Case {
    const char* what;
    Point from;
    Point to;
    std::int32_t step;
    std::uint32_t pause;
    Log sent;
  };
  const Case cases[] = {
      {"three steps",
       {0, 0},
       {45, 10},
       20,
       0,
       {MoveRecord(20 * 34, 10 * 60), MoveRecord(40 * 34, 10 * 60), MoveRecord(45 * 34, 10 * 60)}},
      {"backwards, with a pause per step",
       {100, 100},
       {70, 95},
       20,
       5,
       {MoveRecord(80 * 34, 95 * 60), "Sleep(5)", MoveRecord(70 * 34, 95 * 60), "Sleep(5)"}},
      {"step 0 is one jump", {0, 0}, {1000, 700}, 0, 0, {MoveRecord(34000, 42000)}},
      {"a negative step is one jump", {0, 0}, {3, 4}, -1, 0, {MoveRecord(102, 240)}},
      {"already there", {7, 8}, {7, 8}, 20, 0, {}},
  };
  for (const Case& c : cases) {
    fake.system.SetCursor(c.from);
    sender.Api().ApiMoveTo(c.to, c.step, c.pause);
    EXPECT_EQ(Sent(), c.sent) << c.what;
  }
}

TEST_F(ApiTest, AFarOffPointIsReachedInABoundedNumberOfRecords) {
  // A script line may hold any number; moving 20 pixels at a time towards
  // 2000000000 would send a hundred million records.
  fake.system.SetCursor({0, 0});
  sender.Api().ApiMoveTo({2000000000, -2000000000}, 20, 0);
  const Log sent = Sent();
  ASSERT_THAT(sent, SizeIs(kApiMoveMaxSteps));
  // Scaled coordinates beyond 32 bits are held at the limit, not wrapped.
  EXPECT_EQ(sent.back(), MoveRecord(std::numeric_limits<std::int32_t>::max(),
                                    std::numeric_limits<std::int32_t>::min()));
}

TEST_F(ApiTest, DragEndsExactlyOnTheDropPointThoughTheRecordsFallShort) {
  sender.SendMouse(SendMethod::Api, MouseAction::Drag, {1900, 1070}, {1919, 1079});
  const Log sent = Sent();
  // The last move record on its own would leave the pointer at (1911, 1066).
  EXPECT_EQ(sent[sent.size() - 3], MoveRecord(1919 * 34, 1079 * 60));
  EXPECT_EQ(sent[sent.size() - 2], "SetCursorPos(1919,1079)");
  EXPECT_EQ(fake.system.Cursor(), (Point{1919, 1079}));
}

TEST_F(ApiTest, ButtonCodesOtherThanLeftRightAndMiddleSendNothing) {
  sender.SetKeyInterval(100);
  sender.Api().ApiButtonClick(3, 100);
  sender.Api().ApiButtonDown(0);
  sender.Api().ApiButtonUp(8);
  EXPECT_TRUE(Sent().empty());
  sender.Api().ApiButtonClick(kApiMiddleButton, 100);
  EXPECT_EQ(Sent(),
            Log({"SendInput(mouse,0,0,0,0x20)", "Sleep(100)", "SendInput(mouse,0,0,0,0x40)"}));
}

TEST_F(ApiTest, LeftDoubleClickPausesInsideEachClick) {
  sender.SetKeyInterval(100);
  sender.SendMouse(SendMethod::Api, MouseAction::LeftDoubleClick, {1, 2});
  const Log click = {"SendInput(mouse,0,0,0,0x2)", "Sleep(100)", "SendInput(mouse,0,0,0,0x4)"};
  EXPECT_EQ(Sent(), Seq({{"SetCursorPos(1,2)"}, click, click}));
}

}  // namespace
}  // namespace kv::testing
