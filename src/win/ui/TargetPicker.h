#pragma once
// The target icon imgDrag: pressed and dragged onto another program's window,
// it picks the TargetWindow (the innermost window under the pointer), its
// outer rectangle, whose top-left corner is the origin of background
// coordinates, and the path of the program that owns it.
#include <windows.h>

#include <functional>
#include <string>

#include "base/Text.h"

namespace kv::win {

struct PickedTarget {
  HWND window = nullptr;
  RECT rect{};
  std::wstring processPath;  // empty when the process could not be read
  bool ownProgram = false;   // a window of this program: coordinates stay alone
};

class TargetPicker {
 public:
  // `mayStart` says whether a drag may begin (a send method is chosen; it
  // says why not itself). `onMove` runs at every pointer move of the drag
  // with the target under the pointer and the pointer's screen position.
  using StartCheck = std::function<bool()>;
  using MoveHandler = std::function<void(const PickedTarget& target, POINT screen)>;

  TargetPicker(HWND icon, StartCheck mayStart, MoveHandler onMove);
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

  HWND icon_;
  StartCheck mayStart_;
  MoveHandler onMove_;
  bool dragging_ = false;
  PickedTarget target_;
};

// The full path of the program file of the process that owns `window`;
// empty when the process cannot be opened or read.
std::wstring ProcessPathOfWindow(HWND window);

}  // namespace kv::win
