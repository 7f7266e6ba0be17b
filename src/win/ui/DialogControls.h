#pragma once
// Reading and showing the values of standard controls in the core's terms:
// texts as kv::Text, numbers through the locale-free formats, lists by
// position.
#include <windows.h>

#include <optional>
#include <vector>

#include "core/base/Text.h"

namespace kv::win {

Text ControlText(HWND control);
void ShowControlText(HWND control, TextView text);

// A number as typed (locale-free, "." decimals); nullopt for anything else.
std::optional<double> ControlNumber(HWND control);
// `value` with exactly `decimals` decimals.
void ShowControlNumber(HWND control, double value, int decimals);
// A whole number as typed; nullopt for anything else.
std::optional<int> ControlInteger(HWND control);

bool IsTicked(HWND box);
void SetTicked(HWND box, bool ticked);

// The text of item `index` of a list or combo box, asked for with the
// control's length and text messages (LB_GETTEXTLEN/LB_GETTEXT or
// CB_GETLBTEXTLEN/CB_GETLBTEXT); empty when there is no such item.
Text ItemText(HWND control, UINT lengthMessage, UINT textMessage, int index);

// Combo boxes (pick-only lists).
void FillCombo(HWND combo, const std::vector<Text>& items);
std::optional<int> ComboSelection(HWND combo);
void SelectComboItem(HWND combo, std::optional<int> index);
// The selected item's text; empty when none is selected.
Text ComboSelectedText(HWND combo);
std::vector<Text> ComboItems(HWND combo);
// The drop-down as wide as the widest item's text plus 8 pixels, never
// narrower than the box.
void WidenDropDown(HWND combo);

void ShowControl(HWND control, bool visible);
void EnableControl(HWND control, bool enabled);

}  // namespace kv::win
