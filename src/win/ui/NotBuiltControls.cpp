/*
 * Greys out each control whose id is listed in kNotBuiltIds and gives it a tool tip hint. The
 * caller supplies the tool tip window and a lookup from id to window. Because a disabled control
 * passes mouse messages to its parent, each hint is registered on the parent, over the control's
 * rectangle.
 */
#include "ui/NotBuiltControls.h"

#include <commctrl.h>

#include <array>
#include <string>

#include "base/WideText.h"
#include "ui/Hints.h"
#include "ui/resource.h"

namespace kv::win {
namespace {

// Every control of this build works; a control added before its feature is
// listed here.
constexpr std::array<int, 0> kNotBuiltIds = {};

void AddRectangleHint(HWND tips, HWND control, const std::wstring& hint) {
  const HWND parent = GetParent(control);
  RECT area{};
  GetWindowRect(control, &area);
  // GetWindowRect gives screen coordinates. Mapping both corners (the RECT read as two POINTs)
  // puts the rectangle in the parent's client space, which is what the parent's tool must cover.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = parent;
  tool.uId = static_cast<UINT_PTR>(GetDlgCtrlID(control));
  tool.rect = area;
  tool.lpszText = const_cast<wchar_t*>(hint.c_str());
  SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

void DisableNotBuiltControls(HWND tips, const std::function<HWND(int id)>& control,
                             const TextLookup& lookup) {
  const std::wstring hint = ToWide(HintText("TmainForm1.NotBuilt.Hint", lookup));
  for (int id : kNotBuiltIds) {
    const HWND item = control(id);
    // A control the lookup cannot find is skipped rather than disabled.
    if (item == nullptr) continue;
    EnableWindow(item, FALSE);
    if (tips != nullptr) AddRectangleHint(tips, item, hint);
  }
}

}  // namespace kv::win
