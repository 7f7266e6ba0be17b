// The main window's hints on the real tool tip control: each control named
// here carries the hint of its language key, in the interface language,
// and in Chinese when the language file has no text for it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "korvane/Win32Handles.h"
#include "win/ui/Hints.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

// What the tool tip window holds for `control`.
std::wstring HintOf(HWND tips, HWND owner, HWND control) {
  wchar_t text[512] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  SendMessageW(tips, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
  return text;
}

struct HintCase {
  const char* name;
  int id;
  bool english;
  const wchar_t* hint;
};

const HintCase kCases[] = {
    {"hot key editor, Chinese", IDC_HOT_KEY_EDIT, false, L"按下您需要的键"},
    {"hot key editor, English", IDC_HOT_KEY_EDIT, true, L"Press the keys you need"},
    {"target icon, Chinese", IDC_TARGET_ICON, false, L"拖动图标到对象上，取目标坐标、句柄、颜色"},
    {"target icon, English", IDC_TARGET_ICON, true,
     L"Drag the icon onto an object to take its coordinates, handle and colour"},
    // A key the language file lacks keeps the Chinese hint.
    {"skin list, English file without it", IDC_SKIN_LIST, true,
     L"点击自动保存，下次启动自动调用本次选择的皮肤"},
};

TEST(HintsTest, EachControlCarriesTheHintOfItsKeyInTheInterfaceLanguage) {
  const TextLookup english = [](std::string_view key) -> std::optional<Text> {
    if (key == "TmainForm1.hk1.Hint") return u"Press the keys you need";
    if (key == "TmainForm1.imgDrag.Hint")
      return u"Drag the icon onto an object to take its coordinates, handle and colour";
    return std::nullopt;
  };
  for (const HintCase& c : kCases) {
    SCOPED_TRACE(c.name);
    OwnedWindow owner(CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 300, 200, nullptr,
                                      nullptr, nullptr, nullptr));
    ASSERT_TRUE(owner);
    const HWND control =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, owner.get(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), nullptr, nullptr);
    const HWND tips = AddHints(
        owner.get(), [&](int id) { return GetDlgItem(owner.get(), id); },
        c.english ? english : TextLookup());
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(HintOf(tips, owner.get(), control), c.hint);
    DestroyWindow(tips);
  }
}

}  // namespace
}  // namespace kv::win
