#include "ui/NotBuiltControls.h"

#include <commctrl.h>

#include <array>

#include "ui/resource.h"

namespace kv::win {
namespace {

constexpr wchar_t kNotBuiltHint[] = L"此功能尚未完成，本版本中不可用。";

constexpr std::array kNotBuiltIds = {
    IDC_SKIN_LIST,      // "换肤": skins
    IDC_LANGUAGE_LIST,  // "语言": interface languages
    IDC_LANGUAGE_SAVE,
};

void AddRectangleHint(HWND tips, HWND control) {
  const HWND parent = GetParent(control);
  RECT area{};
  GetWindowRect(control, &area);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = parent;
  tool.uId = static_cast<UINT_PTR>(GetDlgCtrlID(control));
  tool.rect = area;
  tool.lpszText = const_cast<wchar_t*>(kNotBuiltHint);
  SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

void DisableNotBuiltControls(HWND tips, const std::function<HWND(int id)>& control) {
  for (int id : kNotBuiltIds) {
    const HWND item = control(id);
    if (item == nullptr) continue;
    EnableWindow(item, FALSE);
    if (tips != nullptr) AddRectangleHint(tips, item);
  }
}

}  // namespace kv::win
