// Foreground edge cases beyond the dispatch table: extended keys, Num Lock,
// zero pauses and modifier order.
#include <gmock/gmock.h>

#include "core/input/ExtendedKeys.h"
#include "input/SendTestSupport.h"

namespace kv::testing {
namespace {

using ::testing::ElementsAre;

using ForegroundTest = SendTest;

TEST_F(ForegroundTest, HomeIsOneExtendedDownAndOneExtendedUpWithTheScanCodesLowByte) {
  sender.SendKey(SendMethod::Foreground, 0x24, ModifierKey::None, PressType::Normal);
  // MapVirtualKey gives 0xE047 here; keybd_event takes its low byte.
  EXPECT_EQ(Sent(), Seq({FgKey(0x24, 0x47, 1), Pause(), FgKey(0x24, 0x47, 3)}));
}

TEST_F(ForegroundTest, OnlyTheNavigationBlockIsExtended) {
  for (KeyCode vk = 0; vk < 0x200; ++vk) {
    const bool navigation = (vk >= 0x21 && vk <= 0x28) || vk == 0x2D || vk == 0x2E;
    EXPECT_EQ(IsExtendedKey(vk), navigation) << vk;
  }
  // A code of 256 or above is never extended, even if its low byte is
  // (keybd_event takes the code as a byte; the scan code is asked for the
  // whole code, which has none).
  sender.SendKey(SendMethod::Foreground, 0x124, ModifierKey::None, PressType::Down);
  EXPECT_EQ(Sent(), FgKey(0x24, 0x0, 0));
}

TEST_F(ForegroundTest, NumLockFlipsTheThreadStateOnEveryCallWithoutAKeyEvent) {
  struct Case {
    PressType press;
    std::uint8_t before;
    std::uint8_t after;
    Log sent;
  };
  const Case cases[] = {
      {PressType::Normal, 0x01, 0x01, {"SetKeyboardState", "Sleep(50)", "SetKeyboardState"}},
      {PressType::Normal, 0x00, 0x00, {"SetKeyboardState", "Sleep(50)", "SetKeyboardState"}},
      {PressType::Down, 0x01, 0x00, {"SetKeyboardState"}},
      {PressType::Up, 0x00, 0x01, {"SetKeyboardState"}},
  };
  for (const Case& c : cases) {
    KeyboardState state = fake.system.ThreadKeyboardState();
    state[0x90] = c.before;
    state[0x41] = 0x81;  // other entries are written back unchanged
    fake.system.SetThreadKeyboardState(state);
    fake.log.Clear();
    sender.SendKey(SendMethod::Foreground, 0x90, ModifierKey::None, c.press);
    EXPECT_EQ(fake.system.KeyStateOf(0x90), c.after);
    EXPECT_EQ(fake.system.KeyStateOf(0x41), 0x81);
    EXPECT_EQ(Sent(), c.sent);
  }
}

TEST_F(ForegroundTest, KeyIntervalZeroMeansNoPauseAtAll) {
  sender.SetKeyInterval(0);
  sender.SendMouse(SendMethod::Foreground, MouseAction::LeftClick, {5, 6});
  sender.SendKey(SendMethod::Foreground, 0x41, ModifierKey::None, PressType::Normal);
  EXPECT_EQ(Sent(), Seq({{"SetCursorPos(5,6)", "mouse_event(0x2,0,0,0)", "mouse_event(0x4,0,0,0)"},
                         FgKey(0x41, 0x1E, 0),
                         FgKey(0x41, 0x1E, 2)}));
  EXPECT_EQ(fake.system.ElapsedMs(), 0u);
}

TEST_F(ForegroundTest, ComboPressesModifiersShiftCtrlAltAndReleasesThemInTheSameOrder) {
  const std::uint32_t everyModifierAndOtherBits = kShiftBit | kCtrlBit | kAltBit | 0x78;
  sender.Foreground().ForegroundKeyCombo(0x41, everyModifierAndOtherBits, 2, PressType::Normal);
  const Log once = Seq({FgKey(0x10, 0x2A, 0), FgKey(0x11, 0x1D, 0), FgKey(0x12, 0x38, 0),
                        FgKey(0x41, 0x1E, 0), Pause(), FgKey(0x41, 0x1E, 2), FgKey(0x10, 0x2A, 2),
                        FgKey(0x11, 0x1D, 2), FgKey(0x12, 0x38, 2)});
  EXPECT_EQ(Sent(), Seq({once, once}));
  EXPECT_TRUE(fake.system.HeldKeys().empty());
}

TEST_F(ForegroundTest, ComboWithAnUnknownPressTypeSendsNothing) {
  sender.Foreground().ForegroundKeyCombo(0x41, kCtrlBit, 1, static_cast<PressType>(3));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ForegroundTest, AnInjectedKeyIsSeenByAHookBeforeTheNextOneIsSent) {
  // A hook (or a remap trigger) sees each event of a combination in order.
  std::vector<std::pair<int, bool>> seen;
  fake.system.SetKeyObserver([&](std::uint8_t vk, bool up) { seen.emplace_back(vk, up); });
  sender.SendKey(SendMethod::Foreground, 0x56, ModifierKey::Ctrl, PressType::Normal);
  EXPECT_THAT(seen, ElementsAre(std::pair(0x11, false), std::pair(0x56, false),
                                std::pair(0x56, true), std::pair(0x11, true)));
}

}  // namespace
}  // namespace kv::testing
