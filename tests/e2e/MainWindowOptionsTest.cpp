// The option toggles, the mouse page's controls and the keyboard shortcuts of
// the real main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class MainWindowOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(korvane.ready()); }
  std::wstring ScriptSetting(const wchar_t* section, const wchar_t* key) const {
    return IniValue(korvane.folder() / "script" / "ScriptConfig.ini", section, key);
  }
  bool SettingBecomes(const wchar_t* section, const wchar_t* key, const std::wstring& value) {
    return WaitUntil([&] { return ScriptSetting(section, key) == value; });
  }

  KorvaneProgram korvane;
};

TEST_F(MainWindowOptionsTest, TogglesWriteTheScriptSettingsAndTheRewriteFollowsTheMethod) {
  korvane.Command(IDM_REWRITE_SEND_METHOD);
  EXPECT_TRUE(SettingBecomes(L"AutoChangScriptSendType", L"val", L"1"));
  korvane.Command(IDM_SEARCH_BY_TOP_LEFT_COLOR);
  EXPECT_TRUE(SettingBecomes(L"ColorFindPict", L"YesNo", L"1"));
  korvane.Command(IDM_SEARCH_BY_TOP_LEFT_COLOR);
  EXPECT_TRUE(SettingBecomes(L"ColorFindPict", L"YesNo", L"0"));
  // Greyed until the background method is chosen: its shortcut does nothing.
  korvane.Command(IDM_BACKGROUND_FIND_IMAGE);
  SetCheck(korvane.Control(IDC_AUTO_ADD_RANDOM), true);
  EXPECT_TRUE(SettingBecomes(L"AutoAddRandom", L"Val", L"1"));
  EXPECT_EQ(ScriptSetting(L"IsUseHouTaiFindImage", L"val"), L"");

  // With the rewrite on, picking a method rewrites field 5 of every line
  // but text lines and lines without a method.
  ASSERT_TRUE(
      korvane.TypeScript(L"按键正常,,A,65,1,后台,【脚本说明】,0.5\r\n"
                         L"文本,内容,hi,,1,后台,【脚本说明】,0.5\r\n"
                         L"声音,beep.wav,0,0,1,,【脚本说明】,0.5"));
  korvane.PickSendType(3);
  const std::vector<std::wstring> rewritten = {L"按键正常,,A,65,1,API,【脚本说明】,0.5",
                                               L"文本,内容,hi,,1,后台,【脚本说明】,0.5",
                                               L"声音,beep.wav,0,0,1,,【脚本说明】,0.5"};
  EXPECT_TRUE(WaitUntil([&] { return korvane.ScriptLines() == rewritten; }));
  EXPECT_FALSE(IsWindowEnabled(korvane.Control(IDC_TEXT_ADD))) << "text is background only";
  korvane.PickSendType(1);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(korvane.Control(IDC_TEXT_ADD)); }));
}

TEST_F(MainWindowOptionsTest,
       TheDragItemShowsThePickUpPointAndFloatingCoordinatesFollowThePointer) {
  const HWND pickUpX = korvane.Control(IDC_MOUSE_X_FROM);
  const HWND floating = korvane.Control(IDC_MOUSE_FLOATING_POINT);
  SelectComboItem(korvane.Control(IDC_MOUSE_TYPE), 4);  // drag
  // Its own visibility: the page itself is not the one shown.
  const auto shown = [](HWND control) {
    return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
  };
  ASSERT_TRUE(WaitUntil([&] { return shown(pickUpX); }));
  EXPECT_TRUE(IsChecked(korvane.Control(IDC_MOUSE_FROM)));
  EXPECT_FALSE(IsWindowEnabled(floating));
  SelectComboItem(korvane.Control(IDC_MOUSE_TYPE), 0);
  ASSERT_TRUE(WaitUntil([&] { return !shown(pickUpX); }));
  EXPECT_TRUE(IsChecked(korvane.Control(IDC_MOUSE_TO)));

  SetCheck(floating, true);
  EXPECT_TRUE(SettingBecomes(L"schckbx1", L"val", L"1"));
  SetCursorPos(123, 77);
  EXPECT_TRUE(WaitUntil([&] {
    return GetText(korvane.Control(IDC_MOUSE_X)) == L"123" &&
           GetText(korvane.Control(IDC_MOUSE_Y)) == L"77";
  }));
  // Choosing the drag item stops floating coordinates as a click would.
  SelectComboItem(korvane.Control(IDC_MOUSE_TYPE), 4);
  EXPECT_TRUE(SettingBecomes(L"schckbx1", L"val", L"0"));
  EXPECT_FALSE(IsChecked(floating));
}

// Real key presses reach the window through the message loop, where the
// list's shortcuts come first while it has the focus.
TEST_F(MainWindowOptionsTest, ListShortcutsWorkFromTheKeyboard) {
  ASSERT_TRUE(korvane.TypeScript(L"L0\r\nL1"));
  ASSERT_TRUE(korvane.WaitForLineCount(2));
  SetForegroundWindow(korvane.window());
  const HWND list = korvane.Control(IDC_SCRIPT_LIST);
  SelectListLine(list, 0);
  PostMessageW(korvane.window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == korvane.window(); }));

  const auto press = [](std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) inputs.push_back(INPUT{INPUT_KEYBOARD, {.ki = {key, 0, 0, 0, 0}}});
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
      inputs.push_back(INPUT{INPUT_KEYBOARD, {.ki = {*key, 0, KEYEVENTF_KEYUP, 0, 0}}});
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  };
  press({VK_CONTROL, VK_MENU, 'F'});  // a first-level jump below line 0
  EXPECT_TRUE(WaitUntil([&] {
    return korvane.ScriptLines() ==
           std::vector<std::wstring>{L"L0", L"▼跳转,[这里指向子过程名]", L"L1"};
  }));
  press({VK_DELETE});  // the selected line
  EXPECT_TRUE(WaitUntil([&] {
    return korvane.ScriptLines() == std::vector<std::wstring>{L"▼跳转,[这里指向子过程名]", L"L1"};
  }));
}

}  // namespace
}  // namespace kv::test
