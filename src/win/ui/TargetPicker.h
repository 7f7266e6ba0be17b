#pragma once
// The target icon imgDrag: pressed and dragged onto another program's window,
// it picks the TargetWindow (the innermost window under the pointer), its
// outer rectangle, whose top-left corner is the origin of background
// coordinates, and the path of the program that owns it.
#include <windows.h>

#include <functional>
#include <string>

#include "core/base/Text.h"

namespace kv::win {

// What reading the owning process's path gave at the last move.
enum class ProcessPathRead {
  Read,        // processPath is the owner's
  Blocked,     // no process, or the system refused to open it
  Unreadable,  // opened, but its image name could not be read
};

struct PickedTarget {
  HWND window = nullptr;
  RECT rect{};
  std::wstring processPath;  // the last one read: kept when a later one is not
  ProcessPathRead pathRead = ProcessPathRead::Blocked;
  bool ownProgram = false;  // a window of this program: no highlight, coordinates stay alone
};

class TargetPicker {
 public:
  // `mayStart` says whether a drag may begin (a send method is chosen; it
  // says why not itself). `onMove` runs at every pointer move of the drag
  // with the target under the pointer and the pointer's screen position.
  using StartCheck = std::function<bool()>;
  using MoveHandler = std::function<void(const PickedTarget& target, POINT screen)>;

  // `mainWindow` is never highlighted; `instance` holds the pictures
  // "MyCur", "MyCur1" and "MyCur2".
  TargetPicker(HINSTANCE instance, HWND mainWindow, HWND icon, StartCheck mayStart,
               MoveHandler onMove);
  ~TargetPicker();
  TargetPicker(const TargetPicker&) = delete;
  TargetPicker& operator=(const TargetPicker&) = delete;

  const PickedTarget& Target() const { return target_; }
  bool Picked() const { return target_.window != nullptr && IsWindow(target_.window); }

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Begin();
  void Follow(POINT client);
  void End();
  void ShowIcon(const wchar_t* name);
  void MoveHighlight(HWND window);

  HINSTANCE instance_;
  HWND mainWindow_;
  HWND icon_;
  StartCheck mayStart_;
  MoveHandler onMove_;
  bool dragging_ = false;
  PickedTarget target_;
  HWND highlighted_ = nullptr;  // the window with the red frame, if any
};

// The full path of the program file of the process that owns `window`,
// read with the least access that allows it; `path` is set only when Read.
ProcessPathRead ProcessPathOfWindow(HWND window, std::wstring& path);

}  // namespace kv::win
