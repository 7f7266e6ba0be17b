// Hot key managers, remap triggers and the system-key filter with real input
// (SendInput) under Wine, against a window of the test process that has the
// keyboard focus and records the keys that reach it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "InputWindow.h"
#include "NothingElse.h"
#include "Wait.h"
#include "core/hooks/OwnInput.h"
#include "win/hooks/HotKeyManager.h"
#include "win/runner/Win32RunTriggers.h"

namespace kv::win {
namespace {

using test::InputWindow;
using test::NothingElseBefore;
using test::WaitUntil;

constexpr HotKeyValue kCtrlShiftF11 = kHotKeyCtrl | kHotKeyShift | VK_F11;

void Key(WORD vk, bool up, ULONG_PTR extraInfo = 0) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  input.ki.dwExtraInfo = extraInfo;
  SendInput(1, &input, sizeof(INPUT));
}

// Presses the keys in order and releases them in reverse.
void Chord(std::vector<WORD> keys, ULONG_PTR extraInfo = 0) {
  for (WORD vk : keys) Key(vk, false, extraInfo);
  for (auto vk = keys.rbegin(); vk != keys.rend(); ++vk) Key(*vk, true, extraInfo);
}

bool ReachedWindow(const InputWindow& window, WPARAM vk) {
  for (const auto& message : window.MessagesOf({WM_KEYDOWN, WM_SYSKEYDOWN})) {
    if (message.wParam == vk) return true;
  }
  return false;
}

class HotKeyHooksTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window_.TakeFocus()); }

  // Presses M, a key that nothing here blocks or registers, after the keys
  // under test: once it reached the window, every key before it has been
  // decided. The key presses that reached the window before it must be
  // exactly `passed`.
  testing::AssertionResult OnlyTheseBeforeTheMarker(const std::vector<std::string>& passed = {}) {
    Chord({'M'});
    return NothingElseBefore(
        "key 4D", [this] { return window_.Presses(); }, 0, passed);
  }

  InputWindow window_;
};

TEST_F(HotKeyHooksTest, ManagerReportsPressesAndReleasesItsCombinationOnDestruction) {
  std::vector<std::pair<HotKeyValue, std::uint16_t>> presses;
  auto first = std::make_unique<THotKeyManager>(
      [&](HotKeyValue value, std::uint16_t id) { presses.emplace_back(value, id); });
  const std::uint16_t id = first->RegisterHotKeyValue(kCtrlShiftF11);
  ASSERT_NE(id, 0);
  THotKeyManager second([](HotKeyValue, std::uint16_t) {});
  EXPECT_EQ(second.RegisterHotKeyValue(kCtrlShiftF11), 0) << "the combination is held";

  Chord({VK_CONTROL, VK_SHIFT, VK_F11});
  ASSERT_TRUE(WaitUntil([&] { return presses.size() == 1; }));
  EXPECT_EQ(presses[0], std::make_pair(kCtrlShiftF11, id));
  EXPECT_TRUE(OnlyTheseBeforeTheMarker({"key 11", "key 10"})) << "F11 reached the window";

  first.reset();
  EXPECT_NE(second.RegisterHotKeyValue(kCtrlShiftF11), 0) << "destruction unregisters";
}

class RemapTriggersTest : public HotKeyHooksTest {
 protected:
  RemapTriggersTest()
      : triggers_(RunTriggerActions{[this](HotKeyValue value) { triggered_.push_back(value); },
                                    [this](TextView caption, TextView text) {
                                      messages_.push_back(Text(caption) + u"|" + Text(text));
                                    },
                                    [](int) {},
                                    [](TextView, TextView) {},
                                    {}},
                  choices_) {}

  SharedSystemKeyChoices choices_;
  std::vector<HotKeyValue> triggered_;
  std::vector<Text> messages_;
  Win32RunTriggers triggers_;
};

// Korvane's own F2 (a replacement that sends the trigger key) is taken by
// the hot key but does not trigger again; the user's F2 does, once a press.
TEST_F(RemapTriggersTest, RemapKeyTriggersOncePerUserPressAndIsFreedAtTheStop) {
  ASSERT_EQ(triggers_.RegisterRemapHotKey(0, VK_F2), TriggerStart::Started);
  EXPECT_EQ(triggers_.RegisterRemapHotKey(1, VK_F2), TriggerStart::Refused);
  triggers_.InstallSystemKeyFilter();

  Chord({VK_F2});
  Chord({VK_F2}, kOwnInputMark);
  Chord({VK_F2});
  EXPECT_TRUE(OnlyTheseBeforeTheMarker()) << "F2 reached the focused window during the run";
  ASSERT_TRUE(WaitUntil([&] { return triggered_.size() == 2; }));
  EXPECT_EQ(triggered_, (std::vector<HotKeyValue>{VK_F2, VK_F2}));

  triggers_.RemoveSystemKeyFilter();
  triggers_.FreeRemapHotKeys(0);
  triggers_.FreeRemapHotKeys(1);
  Chord({VK_F2});
  EXPECT_TRUE(WaitUntil([&] { return ReachedWindow(window_, VK_F2); }));
  EXPECT_EQ(triggered_.size(), 2u);
  EXPECT_TRUE(messages_.empty());
}

// The GUI thread sleeps (as inside a 2-second key interval) while the keys
// arrive: the filter's hook lives on its own thread and still decides.
TEST_F(RemapTriggersTest, TickedSystemKeysAreSwallowedWhileTheGuiThreadSleeps) {
  choices_.Set(SystemKeyChoice::AltTab, true);
  choices_.Set(SystemKeyChoice::WindowsKeys, true);
  triggers_.InstallSystemKeyFilter();
  std::thread user([] {
    Chord({VK_MENU, VK_TAB});
    Chord({VK_LWIN});
    Chord({VK_RWIN});
  });
  Sleep(2000);
  user.join();
  EXPECT_TRUE(OnlyTheseBeforeTheMarker({"key 12"})) << "only Alt passes";

  triggers_.RemoveSystemKeyFilter();
  Chord({VK_MENU, VK_TAB});
  Chord({VK_LWIN});
  EXPECT_TRUE(WaitUntil([&] { return ReachedWindow(window_, VK_TAB); }));
  EXPECT_TRUE(WaitUntil([&] { return ReachedWindow(window_, VK_LWIN); }));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(RemapTriggersTest, FilterSaysWhenItIsInstalledTwiceOrMissing) {
  triggers_.RemoveSystemKeyFilter();
  triggers_.InstallSystemKeyFilter();
  triggers_.InstallSystemKeyFilter();
  triggers_.RemoveSystemKeyFilter();
  EXPECT_EQ(messages_,
            (std::vector<Text>{u"提示 |没有发现键盘钩子！ ", u"提示 |键盘钩子已设置！ "}));
}

}  // namespace
}  // namespace kv::win
