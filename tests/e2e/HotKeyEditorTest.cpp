// The hot key editor of the real program: "热键"'s menu opens it, the button
// saves the combination shown in hk1 to "HotKey.ini" when the system lets
// Korvane have it.
#include <windows.h>

#include <gtest/gtest.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <filesystem>
#include <string>

#include "KorvaneProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

constexpr const wchar_t* kCtrlF12 = L"16507";  // 0x407B

std::wstring ControlName() {
  wchar_t name[64]{};
  GetKeyNameTextW(static_cast<LONG>(MapVirtualKeyW(VK_CONTROL, MAPVK_VK_TO_VSC) << 16), name, 64);
  return name;
}

void SeedRunHotKey(const TempFolder& folder) {
  const auto settings = folder.path() / "HotKey.ini";
  WritePrivateProfileStringW(L"CreateIcon", L"IsYN", L"0", settings.c_str());
  WritePrivateProfileStringW(L"HotKey", L"key", kCtrlF12, settings.c_str());
}

// What the user's keys put into hk1: Ctrl and a function key.
void ShowInHotKeyControl(const KorvaneProgram& korvane, UINT functionKey) {
  SendMessageW(korvane.Control(IDC_HOT_KEY_EDIT), HKM_SETHOTKEY,
               MAKEWORD(functionKey, HOTKEYF_CONTROL), 0);
}

// The combination is held when this process cannot register it.
bool HeldElsewhere(UINT functionKey) {
  if (!RegisterHotKey(nullptr, 7, MOD_CONTROL, functionKey)) return true;
  UnregisterHotKey(nullptr, 7);
  return false;
}

HWND VisibleMenu() {
  const HWND menu = FindWindowW(L"#32768", nullptr);
  return menu != nullptr && IsWindowVisible(menu) ? menu : nullptr;
}

// The arrow of "热键" drops its menu down; its first item opens the editor.
TEST(HotKeyEditorTest, TheButtonsArrowOffersTheMenu) {
  TempFolder folder;
  SeedRunHotKey(folder);
  KorvaneProgram korvane(folder.path());
  ASSERT_TRUE(korvane.ready());
  const RECT button = ScreenRect(korvane.Control(IDC_HOT_KEYS_BUTTON));
  korvane.Click(IDC_HOT_KEYS_BUTTON);
  ASSERT_TRUE(korvane.Sync());
  EXPECT_EQ(VisibleMenu(), nullptr) << "the button part of a closed editor does nothing";
  EXPECT_EQ(GetText(korvane.Control(IDC_HOT_KEYS_BUTTON)), L"热键");

  ClickScreenPoint({button.right - 4, (button.top + button.bottom) / 2});
  ASSERT_TRUE(WaitUntil([] { return VisibleMenu() != nullptr; }));
  PressChord({VK_DOWN});
  PressChord({VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] { return GetText(korvane.Control(IDC_HOT_KEYS_BUTTON)) == L"保存"; }));
  EXPECT_TRUE(IsWindowVisible(korvane.Control(IDC_SHOW_ON_STOP)));
}

// Another program holds Ctrl+F11: the save says so with the key's text,
// "key" keeps its value and Ctrl+F12 still belongs to Korvane; then Ctrl+F10
// is saved.
TEST(HotKeyEditorTest, HeldCombinationIsRefusedAndAFreeOneIsSaved) {
  TempFolder folder;
  SeedRunHotKey(folder);
  KorvaneProgram korvane(folder.path());
  ASSERT_TRUE(korvane.ready());
  ASSERT_TRUE(WaitUntil([&] { return HeldElsewhere(VK_F12); })) << "start-up registered it";
  EXPECT_TRUE(IsWindowEnabled(korvane.Control(IDC_HOT_KEYS_BUTTON)));

  korvane.Command(IDM_SET_RUN_SCRIPT_HOTKEY);
  ASSERT_TRUE(WaitUntil([&] { return GetText(korvane.Control(IDC_HOT_KEYS_BUTTON)) == L"保存"; }));
  EXPECT_TRUE(IsWindowVisible(korvane.Control(IDC_HOT_KEY_EDIT)));
  EXPECT_TRUE(IsWindowVisible(korvane.Control(IDC_SHOW_ON_STOP)));
  EXPECT_EQ(SendMessageW(korvane.Control(IDC_HOT_KEY_EDIT), HKM_GETHOTKEY, 0, 0),
            MAKEWORD(VK_F12, HOTKEYF_CONTROL));
  const auto shot = BinFolder().parent_path() / "screenshots" / "hot-key-editor.png";
  std::filesystem::create_directories(shot.parent_path());
  RedrawWindow(korvane.window(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(SaveScreenshot(shot));

  ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL, VK_F11));
  ShowInHotKeyControl(korvane, VK_F11);
  korvane.Click(IDC_HOT_KEYS_BUTTON);
  const auto refused = korvane.Answer(IDOK);
  UnregisterHotKey(nullptr, 1);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->text, ControlName() + L"+F11热键已被占用，请修改。");
  EXPECT_EQ(IniValue(folder.path() / "HotKey.ini", L"HotKey", L"key"), kCtrlF12);
  EXPECT_EQ(GetText(korvane.Control(IDC_HOT_KEYS_BUTTON)), L"保存") << "the editor stays open";
  EXPECT_TRUE(HeldElsewhere(VK_F12)) << "the stored hot key still works";

  ShowInHotKeyControl(korvane, VK_F10);
  korvane.Click(IDC_HOT_KEYS_BUTTON);
  ASSERT_TRUE(WaitUntil([&] { return GetText(korvane.Control(IDC_HOT_KEYS_BUTTON)) == L"热键"; }));
  EXPECT_EQ(IniValue(folder.path() / "HotKey.ini", L"HotKey", L"key"), L"16505");
  EXPECT_EQ(korvane.StatusText(), L"已准备,热键:" + ControlName() + L"+F10(运行/停止)");
  EXPECT_FALSE(IsWindowVisible(korvane.Control(IDC_HOT_KEY_EDIT)));
  EXPECT_TRUE(HeldElsewhere(VK_F10));
  EXPECT_FALSE(HeldElsewhere(VK_F12)) << "the old hot key was given up";
}

// The capture hot key, saved in the editor, opens the capture window.
TEST(HotKeyEditorTest, SavedCaptureHotKeyOpensTheCaptureWindow) {
  TempFolder folder;
  SeedRunHotKey(folder);
  KorvaneProgram korvane(folder.path());
  ASSERT_TRUE(korvane.ready());
  korvane.Command(IDM_SET_CAPTURE_HOTKEY);
  ASSERT_TRUE(WaitUntil([&] { return GetText(korvane.Control(IDC_HOT_KEYS_BUTTON)) == L"保存"; }));
  EXPECT_FALSE(IsWindowVisible(korvane.Control(IDC_SHOW_ON_STOP)));
  ShowInHotKeyControl(korvane, VK_F9);
  korvane.Click(IDC_HOT_KEYS_BUTTON);
  ASSERT_TRUE(WaitUntil([&] { return GetText(korvane.Control(IDC_HOT_KEYS_BUTTON)) == L"热键"; }));
  EXPECT_EQ(IniValue(folder.path() / "HotKey.ini", L"HotKey", L"CaptImageHotkey"), L"16504");

  PressChord({VK_CONTROL, VK_F9});
  EXPECT_TRUE(WaitUntil([&] {
    const HWND capture = FindWindowW(L"TGetImage", nullptr);
    return capture != nullptr && IsWindowVisible(capture);
  }));
}

}  // namespace
}  // namespace kv::test
