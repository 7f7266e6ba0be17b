#pragma once
// Driving another process's dialog the way a user would: controls found by
// id, clicks and selections delivered as the notifications the dialog would
// get from its controls, message boxes seen and answered. Every wait has a
// deadline; none is a fixed sleep.
//
// Clicks and notifications are posted, so a modal box that a click opens
// does not block the driver. Text travels by sent WM_SETTEXT / WM_GETTEXT and
// the list and combo box string messages, which the system copies between
// processes (GetWindowTextW would not ask a control of another process).
#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "Wait.h"

namespace kv::test {

// How long one sent message may take before the target counts as hung.
inline constexpr UINT kSendTimeoutMs = 5000;

// The descendant of `top` (at any depth) with that control id, or nullptr.
HWND FindControl(HWND top, int id);

// The window's outer rectangle in screen coordinates.
RECT ScreenRect(HWND window);

// Buttons, check boxes and radio buttons.
void ClickButton(HWND button);
// Sets the check mark, then notifies the dialog as a click would. Checking an
// automatic radio button clears the others of its group: BM_SETCHECK does
// that itself under Wine, as a click does.
void SetCheck(HWND box, bool checked);
bool IsChecked(HWND box);

// Any window's text: an edit's content, a button's caption, a dialog's caption.
void SetText(HWND window, const std::wstring& text);
std::wstring GetText(HWND window);

// Combo boxes with strings.
void SelectComboItem(HWND combo, int index);
std::vector<std::wstring> ComboItems(HWND combo);
void AddComboItem(HWND combo, const std::wstring& text);

// List boxes with strings.
std::vector<std::wstring> ListBoxLines(HWND list);
int ListBoxSelection(HWND list);  // LB_ERR (-1) when no line is selected
void SelectListLine(HWND list, int index);

// Message boxes (the system's "#32770" dialogs).
struct MessageBoxSeen {
  HWND box;
  std::wstring caption;
  std::wstring text;
};
// The first visible message box of the process before the deadline.
std::optional<MessageBoxSeen> WaitForMessageBox(DWORD processId,
                                                std::chrono::milliseconds deadline);
// Presses the button (IDOK, IDYES, IDNO, IDCANCEL) and waits until the box is
// gone; true when it went.
bool AnswerMessageBox(HWND box, int buttonId, std::chrono::milliseconds deadline = kWaitDeadline);
// Succeeds once `window` no longer exists.
testing::AssertionResult WaitGone(HWND window, std::chrono::milliseconds deadline);

// Keyboard and mouse messages posted straight to a window. They do not move
// the real keyboard state: a control that asks GetKeyState sees no Ctrl.
void PostKey(HWND window, UINT virtualKey);
// Left button down at `from`, moves with the button held, up at `to`; both in
// `window`'s client coordinates.
void PostMouseDrag(HWND window, POINT from, POINT to);

// Real key presses (SendInput) to whatever has the focus: the keys pressed
// in order and released in reverse, as a user presses Ctrl+F12.
void PressChord(std::initializer_list<WORD> keys);
// Real mouse input (SendInput): the pointer moved to a point of the screen
// (absolute: Wine accelerates relative moves), and a left click there.
void MovePointerTo(POINT screen, ULONG_PTR extraInfo = 0);
void ClickScreenPoint(POINT screen, ULONG_PTR extraInfo = 0);

}  // namespace kv::test
