#pragma once
// The handle kinds Korvane owns, each with its release call.
#include <windows.h>

#include "korvane/Handle.h"

namespace kv::win {

namespace release {
inline void Kernel(HANDLE h) { CloseHandle(h); }
inline void Window(HWND h) { DestroyWindow(h); }
inline void MemoryDc(HDC h) { DeleteDC(h); }
inline void Bitmap(HBITMAP h) { DeleteObject(h); }
inline void Library(HMODULE h) { FreeLibrary(h); }
inline void Menu(HMENU h) { DestroyMenu(h); }
inline void Brush(HBRUSH h) { DeleteObject(h); }
inline void Font(HFONT h) { DeleteObject(h); }
inline void Atom(ATOM a) { GlobalDeleteAtom(a); }
inline void Hook(HHOOK h) { UnhookWindowsHookEx(h); }
inline void Pen(HPEN h) { DeleteObject(h); }
inline void View(void* view) { UnmapViewOfFile(view); }
}  // namespace release

inline bool IsKernelHandle(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }

using KernelHandle = Handle<HANDLE, release::Kernel, nullptr, IsKernelHandle>;
using OwnedWindow = Handle<HWND, release::Window>;
using MemoryDc = Handle<HDC, release::MemoryDc>;
using Bitmap = Handle<HBITMAP, release::Bitmap>;
using Library = Handle<HMODULE, release::Library>;
using Menu = Handle<HMENU, release::Menu>;
using Brush = Handle<HBRUSH, release::Brush>;
using Font = Handle<HFONT, release::Font>;
using GlobalAtom = Handle<ATOM, release::Atom>;
using WindowsHook = Handle<HHOOK, release::Hook>;
using Pen = Handle<HPEN, release::Pen>;
// A view of a file mapping (MapViewOfFile).
using MappedView = Handle<void*, release::View>;

// A device context of a window's client area (GetDC) or of the whole window,
// frame included (GetWindowDC), released with ReleaseDC.
class WindowDc {
 public:
  enum class Area { Client, WholeWindow };
  explicit WindowDc(HWND hwnd, Area area = Area::Client)
      : hwnd_(hwnd), dc_(area == Area::Client ? GetDC(hwnd) : GetWindowDC(hwnd)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// Selects an object into a DC for the lifetime of the scope.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~ScopedSelect() { SelectObject(dc_, previous_); }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace kv::win
