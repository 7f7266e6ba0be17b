#include "ui/TargetPicker.h"

#include <commctrl.h>

#include "base/ExceptionBarrier.h"
#include "base/Handles.h"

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

}  // namespace

std::wstring ProcessPathOfWindow(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == 0) return {};
  // Reading the image name needs no more than this right, which the system
  // grants for far more processes than full access.
  KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return {};
  wchar_t path[MAX_PATH]{};
  DWORD length = MAX_PATH;
  if (!QueryFullProcessImageNameW(process.get(), 0, path, &length)) return {};
  return std::wstring(path, length);
}

TargetPicker::TargetPicker(HWND icon, StartCheck mayStart, MoveHandler onMove)
    : icon_(icon), mayStart_(std::move(mayStart)), onMove_(std::move(onMove)) {
  SetWindowSubclass(icon_, &TargetPicker::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

TargetPicker::~TargetPicker() { RemoveWindowSubclass(icon_, &TargetPicker::SubclassProc, 1); }

void TargetPicker::Begin() {
  if (!mayStart_()) return;
  target_ = {};
  dragging_ = true;
  SetCapture(icon_);
  SetCursor(LoadCursorW(nullptr, IDC_CROSS));
}

void TargetPicker::Follow(POINT client) {
  POINT screen = client;
  ClientToScreen(icon_, &screen);
  target_.window = WindowFromPoint(screen);
  if (target_.window == nullptr) return;
  const std::wstring path = ProcessPathOfWindow(target_.window);
  if (!path.empty()) target_.processPath = path;
  GetWindowRect(target_.window, &target_.rect);
  target_.ownProgram =
      _wcsicmp(FileNameOf(target_.processPath).c_str(), OwnProgramFileName().c_str()) == 0;
  onMove_(target_, screen);
}

LRESULT CALLBACK TargetPicker::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self) {
  return Guarded(hwnd, LRESULT{0}, [&] {
    return reinterpret_cast<TargetPicker*>(self)->HandleMessage(hwnd, message, wParam, lParam);
  });
}

LRESULT TargetPicker::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TargetPicker* picker = this;
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_LBUTTONDOWN:
      picker->Begin();
      return 0;
    case WM_MOUSEMOVE:
      if (picker->dragging_) picker->Follow(at);
      return 0;
    case WM_LBUTTONUP:
      if (picker->dragging_) {
        picker->dragging_ = false;
        ReleaseCapture();
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      }
      return 0;
    case WM_CAPTURECHANGED:
      picker->dragging_ = false;
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace kv::win
