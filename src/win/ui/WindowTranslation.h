#pragma once
// Puts a language on windows that were created with their Chinese texts:
// every control (and the window's own caption, the items of page controls,
// the items of menus) whose text is in the window's table gets its
// translation. The language is fixed for a run, so this happens once, when a
// window is created.
#include <windows.h>

#include <span>

#include "core/language/TextLookup.h"

namespace kv::win {

void TranslateWindow(HWND window, std::span<const TranslatableText> table,
                     const TextLookup& lookup);
void TranslateMenu(HMENU menu, std::span<const TranslatableText> table, const TextLookup& lookup);

}  // namespace kv::win
