// The library is found as Korvane finds it; it reports the input desktop and
// the foreground window, and marks everything it injects.
#include <algorithm>

#include "Dd32Fixture.h"
#include "HookRecorder.h"

namespace kv::dd32::test {
namespace {

TEST(Dd32LibraryTest, LoadsFromTheProgramFolderWithAllElevenEntriesUnderTheirPlainNames) {
  const Dd32Library library;
  ASSERT_TRUE(library.loaded());
  EXPECT_THAT(library.MissingEntries(), testing::IsEmpty());
}

TEST_F(Dd32Test, CheckSaysInputReachesThisDesktop) { EXPECT_EQ(library.chk(), 1); }

TEST_F(Dd32Test, ActiveWindowIsTheForegroundWindow) {
  ASSERT_TRUE(window.TakeFocusIntoEdit());
  // The top-level window, not the edit that has the focus inside it.
  EXPECT_EQ(library.getActiveWindow(), window.hwnd());
  EXPECT_EQ(library.getActiveWindow(), GetForegroundWindow());
}

bool AllCarryTheSignature(const std::vector<HookedEvent>& events) {
  return std::all_of(events.begin(), events.end(),
                     [](const HookedEvent& e) { return e.extraInfo == DD_EXTRA_INFO; });
}

TEST_F(Dd32Test, EveryInjectedEventCarriesTheSignatureThatHooksSee) {
  const HookRecorder hooks;
  ASSERT_TRUE(hooks.installed());
  ASSERT_TRUE(window.TakeFocusIntoEdit());
  const POINT target = window.SurfacePointOnScreen();
  const int left = library.todc(VK_LEFT);
  ASSERT_EQ(library.key(left, DD_KEY_DOWN), 1);
  ASSERT_EQ(library.key(left, DD_KEY_UP), 1);
  ASSERT_EQ(library.str(L"中"), 1);
  ASSERT_EQ(library.mov(target.x, target.y), 1);
  ASSERT_EQ(library.btn(DD_BTN_LEFT_DOWN | DD_BTN_LEFT_UP), 1);
  ASSERT_EQ(library.whl(DD_WHEEL_FORWARD), 1);

  // 2 arrow + 2 character keystrokes; a move, two buttons and a wheel notch.
  ASSERT_TRUE(WaitUntil([&] { return hooks.InjectedEvents().size() >= 8; }));
  std::vector<HookedEvent> keys, mice;
  for (const HookedEvent& e : hooks.InjectedEvents()) (e.keyboard ? keys : mice).push_back(e);
  ASSERT_EQ(keys.size(), 4u);
  ASSERT_EQ(mice.size(), 4u);
  EXPECT_TRUE(AllCarryTheSignature(keys));
  EXPECT_TRUE(AllCarryTheSignature(mice));
  EXPECT_EQ(keys[0].code, static_cast<DWORD>(VK_LEFT));
  EXPECT_EQ(keys[0].scanCode, 0x4Bu);
  EXPECT_NE(keys[0].flags & LLKHF_EXTENDED, 0u);
  EXPECT_EQ(keys[2].code, static_cast<DWORD>(VK_PACKET));
  EXPECT_EQ(keys[2].scanCode, static_cast<DWORD>(L'中'));
  EXPECT_TRUE(mice[0].point == target);
}

}  // namespace
}  // namespace kv::dd32::test
