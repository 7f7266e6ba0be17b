#pragma once
// The GUI thread's nested message loops: modal windows (our dialogs, message
// boxes, the file and colour dialogs), pop-up menus and the pumps of waits.
// Each runs inside the call of the code that opened it, and that code goes on
// when the loop returns. An end of the program carried out inside one
// destroys what the code below it goes on using: a timer procedure that opened
// the update window came back into an object freed meanwhile and called
// through whatever its memory then held.
//
// So every nested loop of the program is a NestedLoop scope, and the end waits
// for them: asked for while one is open, it closes the thread's modal windows
// and menus, keeps new ones from opening, and comes back to the window that
// asked, as a posted message, once the last scope has closed.
#include <windows.h>

namespace kv::win {

class NestedLoop {
 public:
  NestedLoop();
  ~NestedLoop();
  NestedLoop(const NestedLoop&) = delete;
  NestedLoop& operator=(const NestedLoop&) = delete;

  // An end is waiting for the open loops: a modal window is not shown any
  // more, its opener takes the answer of a window closed without a choice.
  static bool EndWaiting();
  // The loops open on this thread.
  static int Depth();
};

// MessageBoxW, but not shown once the end is waiting: 0 then, the answer of
// a box closed without a choice.
int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

// A pop-up menu at `x`, `y` (screen), its commands sent to `owner`; not
// shown once the end is waiting.
void ShowPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner);

// Asks for the end of the thread's windows. True when no nested loop is open:
// the caller ends now. Otherwise false: the thread's modal windows and menus
// are closed, and `window` gets `message` once the last loop has returned (a
// second request while one waits changes nothing).
bool EndOnceLoopsReturn(HWND window, UINT message);

}  // namespace kv::win
