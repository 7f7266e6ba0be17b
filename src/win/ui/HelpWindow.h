#pragma once
// THelpForm: the usage help, opened modally from the label "使用方法" of the
// main window. Its one page holds the steps of making a script in a memo
// whose text is not kept.
#include <windows.h>

#include "core/language/TextLookup.h"

namespace kv::win {

inline constexpr wchar_t kHelpFormClassName[] = L"THelpForm";

// Shows the help window, in `language`, over `owner` until it is closed.
void RunHelpWindow(HWND owner, const TextLookup& language);

}  // namespace kv::win
