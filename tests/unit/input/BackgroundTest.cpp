// Background edge cases: text bytes, the point parameter, targets that do not
// answer.
#include <gmock/gmock.h>

#include <string>

#include "input/SendTestSupport.h"

namespace kv::testing {
namespace {

using ::testing::Each;
using ::testing::SizeIs;

std::string Char(std::uint32_t byte, const char* how = "SendMessage") {
  return std::string(how) + "(0x1234,0x102," + HexByte(byte) + ",0x0)";
}

using BackgroundTest = SendTest;

TEST_F(BackgroundTest, TextGoesAsBytesWithDoubleByteCharactersWhole) {
  struct Case {
    const char* what;
    std::string bytes;
    Log sent;
  };
  const std::string lead = "\xD6";
  const Case cases[] = {
      {"empty", "", {}},
      {"a character and a letter",
       "\xD6\xD0"
       "A",
       {Char(0xD6), Char(0xD0), Char(0x41)}},
      {"a lead byte ending the text goes alone", "A\xD6", {Char(0x41), Char(0xD6)}},
      {"a trail byte that looks like a lead byte is still a trail",
       "\xD6\xD6"
       "B",
       {Char(0xD6), Char(0xD6), Char(0x42)}},
  };
  for (const Case& c : cases) {
    sender.Background().SendTextChars(kTarget, c.bytes);
    EXPECT_EQ(Sent(), c.sent) << c.what;
  }
}

TEST_F(BackgroundTest, TextIsCutAt255BytesButNeverInsideACharacter) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t messages;
    std::uint32_t last;
  };
  const Case cases[] = {
      {"300 letters", std::string(300, 'a'), 255, 'a'},
      {"255 letters", std::string(255, 'b'), 255, 'b'},
      {"a lead byte as the 255th byte brings its trail", std::string(254, 'c') + "\xD6\xD0xyz", 256,
       0xD0},
      {"a character ending at the 255th byte", std::string(253, 'd') + "\xD6\xD0xyz", 255, 0xD0},
  };
  for (const Case& c : cases) {
    sender.Background().SendTextChars(kTarget, c.bytes);
    const Log sent = Sent();
    EXPECT_THAT(sent, SizeIs(c.messages)) << c.what;
    EXPECT_EQ(sent.back(), Char(c.last)) << c.what;
  }
}

TEST_F(BackgroundTest, SendTextConvertsToTheAnsiCodePage) {
  sender.SendText(SendMethod::Background, u"中A");
  EXPECT_EQ(Sent(), Log({Char(0xD6), Char(0xD0), Char(0x41)}));
  fake.system.SetCodePage(fakes::FakeCodePage::Western);
  sender.SendText(SendMethod::Background, u"é中");  // no lead bytes; 中 is unknown
  EXPECT_EQ(Sent(), Log({Char(0xE9), Char('?')}));
}

TEST(PointParameterTest, PutsXAndYIntoTheLowAndHighWords) {
  struct Case {
    Point point;
    std::uint32_t lParam;
  };
  const Case cases[] = {
      {{10, 20}, 0x0014000A},
      {{0, 0}, 0},
      {{65535, 1}, 0x0001FFFF},
      // Negative coordinates (left of or above the window) read back as
      // themselves with GET_X_LPARAM and GET_Y_LPARAM: x must not borrow
      // from y.
      {{-1, 5}, 0x0005FFFF},
      {{-1, -1}, 0xFFFFFFFF},
      {{70000, 2}, 0x00021170},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointParameter(c.point), c.lParam) << c.point.x << "," << c.point.y;
  }
}

TEST_F(BackgroundTest, SendsWaitAtMostTheBoundAndAHungTargetGetsTheRestPosted) {
  fake.system.SetSendOutcome(kTarget, SendOutcome::TimedOut);
  sender.SendText(SendMethod::Background, u"abc");
  sender.SendMouse(SendMethod::Background, MouseAction::LeftClick, {10, 20});
  EXPECT_EQ(Sent(), Log({Char('a') + "=timeout", Char('b', "PostMessage"), Char('c', "PostMessage"),
                         // Each line tries a synchronous send first again.
                         "SendMessage(0x1234,0x201,0x1,0x14000a)=timeout", "Sleep(50)",
                         "PostMessage(0x1234,0x202,0x1,0x14000a)"}));
  EXPECT_THAT(fake.system.SendTimeoutsUsed(), Each(kSendMessageBoundMs));
  // Two lines against a frozen target cost two bounds and the pause.
  EXPECT_EQ(fake.system.ElapsedMs(), 2 * kSendMessageBoundMs + 50);
}

TEST_F(BackgroundTest, LongTextToAHungTargetCostsOneBound) {
  fake.system.SetSendOutcome(kTarget, SendOutcome::TimedOut);
  sender.SendText(SendMethod::Background, std::u16string(255, u'x'));
  EXPECT_EQ(fake.system.ElapsedMs(), kSendMessageBoundMs);
}

TEST_F(BackgroundTest, AWindowThatIsGoneFailsEverySendAtOnce) {
  // Nothing waits, so there is no reason to switch to posting.
  fake.system.SetSendOutcome(kTarget, SendOutcome::Failed);
  sender.SendText(SendMethod::Background, u"ab");
  EXPECT_EQ(Sent(), Log({Char('a'), Char('b')}));
}

TEST_F(BackgroundTest, WithoutATargetMessagesGoToNoWindowButCtrlStillReachesTheDesktop) {
  sender.SetTargetWindow(0);
  sender.SendKey(SendMethod::Background, 0x41, ModifierKey::Ctrl, PressType::Normal);
  sender.SendMouse(SendMethod::Background, MouseAction::LeftDown, {1, 1});
  EXPECT_EQ(Sent(),
            Log({"keybd_event(0x11,0x0,0x0)", "Sleep(50)", "PostMessage(0x0,0x100,0x41,0x0)",
                 "Sleep(50)", "keybd_event(0x11,0x0,0x2)", "SendMessage(0x0,0x201,0x1,0x10001)"}));
}

}  // namespace
}  // namespace kv::testing
