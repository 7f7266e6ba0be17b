#include "win/ui/DialogControls.h"

#include <algorithm>

#include "core/script/NumberFormat.h"
#include "core/settings/LocaleFreeFormat.h"
#include "korvane/Win32Handles.h"
#include "win/base/WideText.h"

namespace kv::win {

Text ControlText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(copied, 0)));
  return FromWide(text);
}

void ShowControlText(HWND control, TextView text) { SetWindowTextW(control, ToWide(text).c_str()); }

std::optional<double> ControlNumber(HWND control) { return ParseNumber(ControlText(control)); }

void ShowControlNumber(HWND control, double value, int decimals) {
  ShowControlText(control, FormatFixed(value, decimals));
}

std::optional<int> ControlInteger(HWND control) {
  const auto value = ParseInteger(ControlText(control));
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<int>(*value);
}

bool IsTicked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetTicked(HWND box, bool ticked) {
  SendMessageW(box, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void FillCombo(HWND combo, const std::vector<Text>& items) {
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const Text& item : items) {
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
  }
}

std::optional<int> ComboSelection(HWND combo) {
  const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return std::nullopt;
  return static_cast<int>(index);
}

void SelectComboItem(HWND combo, std::optional<int> index) {
  SendMessageW(combo, CB_SETCURSEL, index ? static_cast<WPARAM>(*index) : static_cast<WPARAM>(-1),
               0);
}

// LB_ERR and CB_ERR are both -1.
Text ItemText(HWND control, UINT lengthMessage, UINT textMessage, int index) {
  const LRESULT length = SendMessageW(control, lengthMessage, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(control, textMessage, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied < 0 ? 0 : static_cast<size_t>(copied));
  return FromWide(text);
}

namespace {
Text ComboItem(HWND combo, int index) {
  return ItemText(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}
}  // namespace

Text ComboSelectedText(HWND combo) {
  const auto index = ComboSelection(combo);
  return index ? ComboItem(combo, *index) : Text();
}

std::vector<Text> ComboItems(HWND combo) {
  std::vector<Text> items;
  const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) items.push_back(ComboItem(combo, i));
  return items;
}

void WidenDropDown(HWND combo) {
  RECT box{};
  GetWindowRect(combo, &box);
  int width = box.right - box.left;
  WindowDc dc(combo);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0));
  ScopedSelect selected(dc.get(), font);
  for (const Text& item : ComboItems(combo)) {
    const std::wstring wide = ToWide(item);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    width = std::max(width, static_cast<int>(size.cx) + 8 + GetSystemMetrics(SM_CXVSCROLL));
  }
  SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

void ShowControl(HWND control, bool visible) { ShowWindow(control, visible ? SW_SHOW : SW_HIDE); }

void EnableControl(HWND control, bool enabled) { EnableWindow(control, enabled ? TRUE : FALSE); }

}  // namespace kv::win
