#include "win/base/NestedLoops.h"

#include <cwchar>

namespace kv::win {
namespace {

// A thread's loops and its waiting end. The system keeps modal loops per
// thread; so does this record, which every scope of the thread shares.
struct ThreadLoops {
  int depth = 0;
  bool endWaiting = false;
  HWND endWindow = nullptr;
  UINT endMessage = 0;
};

ThreadLoops& Loops() {
  thread_local ThreadLoops loops;
  return loops;
}

// Dialogs of the system (message boxes, file and colour dialogs) and ours,
// whose classes take the dialog procedure.
bool IsDialog(HWND window) {
  wchar_t name[16] = L"";
  if (GetClassNameW(window, name, 16) > 0 && std::wcscmp(name, L"#32770") == 0) return true;
  return static_cast<ULONG_PTR>(GetClassLongPtrW(window, GCLP_WNDPROC)) ==
         reinterpret_cast<ULONG_PTR>(&DefDlgProcW);
}

// A modal dialog disables its owner for as long as it runs. EndDialog only
// marks it: its loop returns the next time it looks, innermost first, with
// the answer of a box closed without a choice.
BOOL CALLBACK EndIfModal(HWND window, LPARAM /*unused*/) {
  const HWND owner = GetWindow(window, GW_OWNER);
  if (owner != nullptr && !IsWindowEnabled(owner) && IsDialog(window)) EndDialog(window, IDCANCEL);
  return TRUE;
}

}  // namespace

NestedLoop::NestedLoop() { ++Loops().depth; }

NestedLoop::~NestedLoop() {
  ThreadLoops& loops = Loops();
  if (--loops.depth == 0 && loops.endWaiting) {
    // Posted: the code that opened this loop finishes first.
    PostMessageW(loops.endWindow, loops.endMessage, 0, 0);
  }
}

bool NestedLoop::EndWaiting() { return Loops().endWaiting; }

int NestedLoop::Depth() { return Loops().depth; }

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  if (NestedLoop::EndWaiting()) return 0;
  const NestedLoop loop;
  return MessageBoxW(owner, text, caption, type);
}

void ShowPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) {
  if (NestedLoop::EndWaiting()) return;
  const NestedLoop loop;
  TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

bool EndOnceLoopsReturn(HWND window, UINT message) {
  ThreadLoops& loops = Loops();
  if (loops.depth == 0) {
    loops.endWaiting = false;  // the caller ends now
    return true;
  }
  if (loops.endWaiting) return false;
  loops.endWaiting = true;
  loops.endWindow = window;
  loops.endMessage = message;
  EndMenu();
  EnumThreadWindows(GetCurrentThreadId(), &EndIfModal, 0);
  return false;
}

}  // namespace kv::win
