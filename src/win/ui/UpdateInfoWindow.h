#pragma once
// TDispUpdateInfo: the update window, modal over the main window. It shows
// the change log; its start button runs the update step (which lets pending
// messages flow while it waits on the service) and closes the window.
#include <windows.h>

#include <functional>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv::win {

inline constexpr wchar_t kDispUpdateInfoClassName[] = L"TDispUpdateInfo";

// The update step behind the start button: true when it started the updater.
using UpdateStep = std::function<bool()>;

// Shows the window, in `language`, until it closes; true when the start
// button started the updater (UpdateStarted). Its caption is followed by
// `captionSuffix`, as the main window's.
bool RunUpdateWindow(HWND owner, TextView log, TextView captionSuffix, const TextLookup& language,
                     const UpdateStep& startUpdate);

}  // namespace kv::win
