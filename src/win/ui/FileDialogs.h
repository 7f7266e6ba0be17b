#pragma once
// The save and open dialogs of the main window.
#include <windows.h>

#include <optional>
#include <string>

#include "core/base/Text.h"

namespace kv::win {

enum class FileDialog { Save, Open };

// A save or open dialog for one kind of file (`filter` in the dialog's
// double-null form), opened in `folder`; nullopt when none was chosen.
// Dialogs may change the current directory, so the program folder is made
// current again afterwards.
std::optional<Text> ChooseFile(HWND owner, FileDialog kind, const wchar_t* filter,
                               const std::wstring& folder);

}  // namespace kv::win
