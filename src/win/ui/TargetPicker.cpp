#include "win/ui/TargetPicker.h"

#include <commctrl.h>

#include "korvane/Win32Handles.h"
#include "win/base/ExceptionBarrier.h"

namespace kv::win {
namespace {

std::wstring FileNameOf(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring OwnProgramFileName() {
  wchar_t path[MAX_PATH]{};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return FileNameOf(path);
}

// The window's outline in a 4-pixel red pen that combines with the screen
// by NOT-XOR: drawn twice, the frame is gone and the window as it was.
void ToggleHighlight(HWND window) {
  if (window == nullptr || !IsWindow(window)) return;
  const WindowDc context(window, WindowDc::Area::WholeWindow);
  if (context.get() == nullptr) return;
  RECT rect{};
  GetWindowRect(window, &rect);
  const Pen pen(CreatePen(PS_SOLID, 4, RGB(255, 0, 0)));
  SetROP2(context.get(), R2_NOTXORPEN);
  ScopedSelect usePen(context.get(), pen.get());
  ScopedSelect hollow(context.get(), GetStockObject(NULL_BRUSH));
  Rectangle(context.get(), 0, 0, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace

ProcessPathRead ProcessPathOfWindow(HWND window, std::wstring& path) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == 0) return ProcessPathRead::Blocked;
  // Reading the image name needs no more than this right, which the system
  // grants for far more processes than full access (services and elevated
  // programs refuse full access to a program the user started).
  KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return ProcessPathRead::Blocked;
  wchar_t name[MAX_PATH]{};
  DWORD length = MAX_PATH;
  if (!QueryFullProcessImageNameW(process.get(), 0, name, &length)) {
    return ProcessPathRead::Unreadable;
  }
  path.assign(name, length);
  return ProcessPathRead::Read;
}

TargetPicker::TargetPicker(HINSTANCE instance, HWND mainWindow, HWND icon, StartCheck mayStart,
                           MoveHandler onMove)
    : instance_(instance),
      mainWindow_(mainWindow),
      icon_(icon),
      mayStart_(std::move(mayStart)),
      onMove_(std::move(onMove)) {
  SetWindowSubclass(icon_, &TargetPicker::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
  ShowIcon(L"MyCur2");
}

TargetPicker::~TargetPicker() { RemoveWindowSubclass(icon_, &TargetPicker::SubclassProc, 1); }

// Icons loaded from resources are shared and never destroyed.
void TargetPicker::ShowIcon(const wchar_t* name) {
  const HICON icon = LoadIconW(instance_, name);
  if (icon != nullptr) SendMessageW(icon_, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

void TargetPicker::Begin() {
  if (!mayStart_()) return;
  target_.window = nullptr;
  highlighted_ = nullptr;
  dragging_ = true;
  SetCapture(icon_);
  const HCURSOR cursor = LoadCursorW(instance_, L"MyCur");
  SetCursor(cursor != nullptr ? cursor : LoadCursorW(nullptr, IDC_CROSS));
  ShowIcon(L"MyCur1");
}

// The TargetWindow is the innermost window under the pointer; its process
// path is kept from an earlier move when this one cannot be read.
void TargetPicker::Follow(POINT client) {
  POINT screen = client;
  ClientToScreen(icon_, &screen);
  target_.window = WindowFromPoint(screen);
  if (target_.window == nullptr) return;
  target_.pathRead = ProcessPathOfWindow(target_.window, target_.processPath);
  GetWindowRect(target_.window, &target_.rect);
  target_.ownProgram =
      target_.window == mainWindow_ ||
      _wcsicmp(FileNameOf(target_.processPath).c_str(), OwnProgramFileName().c_str()) == 0;
  if (!target_.ownProgram) MoveHighlight(target_.window);
  onMove_(target_, screen);
}

void TargetPicker::MoveHighlight(HWND window) {
  ToggleHighlight(highlighted_);
  ToggleHighlight(window);
  highlighted_ = window;
}

void TargetPicker::End() {
  ToggleHighlight(highlighted_);
  highlighted_ = nullptr;
  dragging_ = false;
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  ShowIcon(L"MyCur2");
}

LRESULT CALLBACK TargetPicker::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self) {
  return Guarded(hwnd, LRESULT{0}, [&] {
    return reinterpret_cast<TargetPicker*>(self)->HandleMessage(hwnd, message, wParam, lParam);
  });
}

LRESULT TargetPicker::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_LBUTTONDOWN:
      Begin();
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) Follow(at);
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) {
        End();
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (dragging_) End();
      break;
    case WM_SETCURSOR:
      if (dragging_) break;
      SetCursor(LoadCursorW(nullptr, IDC_HAND));  // the hand over the icon at rest
      return TRUE;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace kv::win
