#include "win/ui/Hints.h"

#include <commctrl.h>

#include <array>
#include <string>

#include "core/ui/WindowTexts.h"
#include "win/base/WideText.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

struct Hint {
  int id;
  std::string_view key;  // in MainFormHints
};

// The send method choice: a group box takes no mouse, so its radio items
// carry the hint; the four area boxes of the find-image page share one.
constexpr std::array<Hint, 23> kHints = {{
    {IDC_SCRIPT_LIST, "TmainForm1.lst1.Hint"},
    {IDC_LOOP_COUNT, "TmainForm1.LoopCount.Hint"},
    {IDC_SLEEP_TIME, "TmainForm1.SleepTime.Hint"},
    {IDC_STEP, "TmainForm1.Step.Hint"},
    {IDC_SECOND_LEVEL_TIME, "TmainForm1.TwoLevlTime.Hint"},
    {IDC_LINE_EDITOR_EDIT, "TmainForm1.edtFootText.Hint"},
    {IDC_MOUSE_FROM, "TmainForm1.MouseFrom.Hint"},
    {IDC_MOUSE_TO, "TmainForm1.MouseTo.Hint"},
    {IDC_MOUSE_FLOATING_POINT, "TmainForm1.schckbx1.Hint"},
    {IDC_DB_CLICK_SLEEP_TIME, "TmainForm1.DbClickSleepTime.Hint"},
    {IDC_TEXT_TO_SEND, "TmainForm1.edtTextString.Hint"},
    {IDC_SEND_TYPE_FIRST + 0, "TmainForm1.SendType.Hint"},
    {IDC_SEND_TYPE_FIRST + 1, "TmainForm1.SendType.Hint"},
    {IDC_SEND_TYPE_FIRST + 2, "TmainForm1.SendType.Hint"},
    {IDC_SEND_TYPE_FIRST + 3, "TmainForm1.SendType.Hint"},
    {IDC_SEND_TYPE_FIRST + 4, "TmainForm1.SendType.Hint"},
    {IDC_TARGET_ICON, "TmainForm1.imgDrag.Hint"},
    {IDC_HOT_KEY_EDIT, "TmainForm1.hk1.Hint"},
    {IDC_FIND_BMP_LEFT, "TmainForm1.FindBmpArea.Hint"},
    {IDC_FIND_BMP_TOP, "TmainForm1.FindBmpArea.Hint"},
    {IDC_FIND_BMP_WIDTH, "TmainForm1.FindBmpArea.Hint"},
    {IDC_FIND_BMP_HEIGHT, "TmainForm1.FindBmpArea.Hint"},
    {IDC_SKIN_LIST, "TmainForm1.sListBox1.Hint"},
}};

TTTOOLINFOW ToolOf(HWND owner, HWND control, const wchar_t* text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<wchar_t*>(text);
  return tool;
}

// The tool tip window keeps its own copy of the text.
void AddHint(HWND tips, HWND owner, HWND control, const wchar_t* text) {
  TTTOOLINFOW tool = ToolOf(owner, control, text);
  SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

Text HintText(std::string_view key, const TextLookup& lookup) {
  const TranslatableText* hint = FindByKey(MainFormHints(), key);
  return hint == nullptr ? Text() : Translated(lookup, *hint);
}

HWND AddHints(HWND owner, const std::function<HWND(int id)>& control, const TextLookup& lookup) {
  HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                              nullptr, nullptr, nullptr);
  if (tips == nullptr) return nullptr;
  SendMessageW(tips, TTM_SETMAXTIPWIDTH, 0, 400);
  for (const Hint& hint : kHints) {
    if (HWND item = control(hint.id))
      AddHint(tips, owner, item, ToWide(HintText(hint.key, lookup)).c_str());
  }
  return tips;
}

void SetHint(HWND tips, HWND owner, HWND control, const std::wstring& text) {
  if (tips == nullptr || control == nullptr) return;
  TTTOOLINFOW tool = ToolOf(owner, control, text.c_str());
  SendMessageW(tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  AddHint(tips, owner, control, text.c_str());
}

}  // namespace kv::win
