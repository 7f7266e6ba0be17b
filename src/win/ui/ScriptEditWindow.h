#pragma once
// TScriptEditForm: the script editor, a modal dialog that shows the whole
// script as one text in ScriptEditMemo and hands back what the user left
// there. It neither trims nor splits: the list and the text are converted by
// ScriptEditorText.h.
#include <windows.h>

#include <functional>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv::win {

// Its own window class, so that other programs and tests can find it.
inline constexpr wchar_t kScriptEditFormClassName[] = L"TScriptEditForm";

// Asked when the user closes the editor (Esc, the close box), with the
// editor's window: true keeps the editor open, its text as it is; the check
// has said why, over the editor.
using ScriptEditorKeepOpen = std::function<bool(HWND editor)>;

// Shows the editor modally over `owner` (may be null), in `language`, with
// `initialText` in the memo and returns the memo's whole text once it closes,
// however it closes (Esc, the close box, the owner going away). Should the
// window not come up at all, `initialText` comes back unchanged.
Text RunScriptEditor(HWND owner, TextView initialText, const TextLookup& language,
                     ScriptEditorKeepOpen keepOpen = {});

}  // namespace kv::win
