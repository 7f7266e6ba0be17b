#pragma once
// A top-level window of the test process for real input to land in: a
// multi-line edit in the top half, a surface painted in one known colour in
// the bottom half, and a record of the key and mouse messages that reach the
// window itself.
#include <initializer_list>
#include <string>
#include <vector>

#include "korvane/Win32Handles.h"

namespace kv::test {

struct WindowMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class InputWindow {
 public:
  static constexpr COLORREF kSurfaceColor = RGB(0x12, 0x9A, 0xE4);
  static constexpr RECT kScreenRect = {120, 100, 440, 340};

  InputWindow();
  InputWindow(const InputWindow&) = delete;
  InputWindow& operator=(const InputWindow&) = delete;

  HWND hwnd() const { return window_.get(); }
  HWND edit() const { return edit_; }

  // Makes the window the foreground window with the keyboard focus on the
  // window itself or on the edit; false when that does not happen in time.
  bool TakeFocus();
  bool TakeFocusIntoEdit();
  // True once the screen shows the surface colour.
  bool WaitUntilPainted() const;

  std::wstring EditText() const;
  // A point of the painted surface in client and in screen coordinates.
  POINT SurfacePoint() const { return {100, 180}; }
  POINT SurfacePointOnScreen() const;
  RECT SurfaceOnScreen() const;

  // The recorded messages whose code is one of `codes`, in order of arrival.
  std::vector<WindowMessage> MessagesOf(std::initializer_list<UINT> codes) const;
  bool Received(UINT code) const { return !MessagesOf({code}).empty(); }
  // The key and left button presses and releases that reached the window,
  // in order of arrival, for the marker check: "key 4D" (WM_KEYDOWN or
  // WM_SYSKEYDOWN of M), "left down", "left up".
  std::vector<std::string> Presses() const;
  void ClearMessages() { messages_.clear(); }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HWND hwnd);
  bool TakeFocusOn(HWND focus);

  static void DeleteBrush(HBRUSH brush) { DeleteObject(brush); }

  // Declared first so that it outlives the window that paints with it.
  win::Handle<HBRUSH, DeleteBrush> brush_;
  win::OwnedWindow window_;
  HWND edit_ = nullptr;  // a child: destroyed with the window
  std::vector<WindowMessage> messages_;
};

}  // namespace kv::test
