/*
 * Gives windows and menus their texts in the chosen language, looking each current text up in a
 * table. TranslateWindow handles the window's own caption first. It then has EnumChildWindows
 * visit every descendant through TranslateChild, which skips edit, list and combo controls and
 * handles tab controls item by item. TranslateMenu walks menus by position and recurses into
 * submenus. A text that TranslateControlText does not translate stays as it was.
 */
#include "win/ui/WindowTranslation.h"

#include <commctrl.h>

#include <string>

#include "core/ui/WindowTexts.h"
#include "win/base/WideText.h"
#include "win/ui/DialogControls.h"

namespace kv::win {
namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  // A class name longer than 63 characters is cut off. The names compared against are all short.
  GetClassNameW(window, name, 64);
  return name;
}

void TranslateText(HWND window, std::span<const TranslatableText> table, const TextLookup& lookup) {
  // Only a translated text is written back, so a control whose text is not in the table keeps it.
  if (const auto translated = TranslateControlText(table, lookup, ControlText(window))) {
    ShowControlText(window, *translated);
  }
}

void TranslateTabs(HWND tabs, std::span<const TranslatableText> table, const TextLookup& lookup) {
  const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t caption[256] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    // A tab caption longer than 255 characters is read cut off.
    item.cchTextMax = 256;
    SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    const auto translated = TranslateControlText(table, lookup, FromWide(caption));
    if (!translated) continue;
    std::wstring text = ToWide(*translated);
    // The same TCITEMW is reused with only its text pointer swapped. The text lives until the end
    // of the loop body, after TCM_SETITEMW has used it.
    item.pszText = text.data();
    SendMessageW(tabs, TCM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
}

// Carries the table and the lookup through the single LPARAM that EnumChildWindows passes along.
struct Translation {
  std::span<const TranslatableText> table;
  const TextLookup& lookup;
};

BOOL CALLBACK TranslateChild(HWND child, LPARAM parameter) {
  // Points at the Translation on TranslateWindow's stack. It stays valid because EnumChildWindows
  // returns only after the last callback.
  const auto& translation = *reinterpret_cast<const Translation*>(parameter);
  const std::wstring kind = ClassOf(child);
  // Edit boxes and lists hold the user's data, never a caption.
  if (kind == L"Edit" || kind == L"ListBox" || kind == L"ComboBox") return TRUE;
  if (kind == WC_TABCONTROLW) {
    TranslateTabs(child, translation.table, translation.lookup);
  } else {
    TranslateText(child, translation.table, translation.lookup);
  }
  // TRUE keeps the enumeration going, so every control is visited, including skipped ones.
  return TRUE;
}

}  // namespace

void TranslateWindow(HWND window, std::span<const TranslatableText> table,
                     const TextLookup& lookup) {
  if (window == nullptr) return;
  TranslateText(window, table, lookup);
  Translation translation{table, lookup};
  // EnumChildWindows also reaches grandchildren, so controls placed inside pages are translated
  // without a walk of their own.
  EnumChildWindows(window, &TranslateChild, reinterpret_cast<LPARAM>(&translation));
}

void TranslateMenu(HMENU menu, std::span<const TranslatableText> table, const TextLookup& lookup) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t caption[256] = {};
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_FTYPE;
    item.dwTypeData = caption;
    item.cch = 256;
    // Items are looked up by position (TRUE), so entries without a command ID, such as submenu
    // headers, are reached too. An item that cannot be read is skipped.
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item)) continue;
    // The submenu is translated first, and then its parent item's own caption.
    if (item.hSubMenu != nullptr) TranslateMenu(item.hSubMenu, table, lookup);
    if ((item.fType & MFT_SEPARATOR) != 0) continue;
    const auto translated = TranslateControlText(table, lookup, FromWide(caption));
    if (!translated) continue;
    std::wstring text = ToWide(*translated);
    MENUITEMINFOW change{};
    change.cbSize = sizeof(change);
    // A fresh structure with only MIIM_STRING changes just the caption, leaving the item's type
    // and submenu as they were.
    change.fMask = MIIM_STRING;
    change.dwTypeData = text.data();
    SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &change);
  }
}

}  // namespace kv::win
