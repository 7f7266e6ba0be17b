/*
 * Creates a topmost popup window that gives real input somewhere to land during a test. The
 * constructor passes `this` to CreateWindowExW. Procedure saves that pointer in the window's user
 * data when WM_NCCREATE arrives and hands every later message to Handle. Handle records the key
 * and mouse messages, paints the surface and swallows the system keys. A test first calls
 * TakeFocus or TakeFocusIntoEdit and WaitUntilPainted, sends its input, then reads the results
 * back through MessagesOf, Presses and EditText.
 */
#include "InputWindow.h"

#include <cstdio>

#include "Wait.h"

namespace kv::test {
namespace {

constexpr wchar_t kClassName[] = L"KvDd32TestInput";
constexpr int kEditHeight = 100;

void RegisterWindowClassOnce(WNDPROC procedure) {
  WNDCLASSW windowClass{};
  // The procedure is static, so every instance shares one class; each instance finds its own state
  // through GWLP_USERDATA.
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  RegisterClassW(&windowClass);  // fails harmlessly when already registered
}

// The mouse range holds only client-area mouse messages, so non-client clicks on the popup are not
// recorded; the key range includes characters and the system keys.
bool IsRecorded(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

}  // namespace

// The brush is made before the window because the window's first WM_PAINT, sent by UpdateWindow
// below, already paints with it.
InputWindow::InputWindow() : brush_(CreateSolidBrush(kSurfaceColor)) {
  RegisterWindowClassOnce(&InputWindow::Procedure);
  const RECT& r = kScreenRect;
  // A popup has no frame, so its client area is its window rectangle.
  window_.reset(CreateWindowExW(
      WS_EX_TOPMOST, kClassName, L"dd32 input", WS_POPUP | WS_CLIPCHILDREN, r.left, r.top,
      r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), this));
  // The edit covers the top kEditHeight pixels across the full width; the surface is whatever lies
  // below it.
  edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 0,
                          0, r.right - r.left, kEditHeight, window_.get(), nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  ShowWindow(window_.get(), SW_SHOW);
  UpdateWindow(window_.get());
}

LRESULT CALLBACK InputWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages that come before WM_NCCREATE find no pointer yet and fall through to DefWindowProcW
  // below.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<InputWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr || message == WM_NCCREATE)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->Handle(hwnd, message, wParam, lParam);
}

// `hwnd` rather than window_: messages arrive before CreateWindowExW returns.
LRESULT InputWindow::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recording happens before the switch, so the system key messages that are swallowed below still
  // show up in Presses and MessagesOf.
  if (IsRecorded(message)) messages_.push_back({message, wParam, lParam});
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return 0;  // no menu mode after a lone Alt
    case WM_NCDESTROY:
      // WM_NCDESTROY is the last message, so clearing the pointer sends nothing to an InputWindow
      // that is being destroyed.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void InputWindow::Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(hwnd, &paint);
  // Only the invalid part is filled; WS_CLIPCHILDREN keeps the edit out of it.
  FillRect(dc, &paint.rcPaint, brush_.get());
  EndPaint(hwnd, &paint);
}

bool InputWindow::TakeFocusOn(HWND focus) {
  SetForegroundWindow(window_.get());
  SetFocus(focus);
  // Windows may refuse to make this window the foreground window, so the result is the state that
  // was observed, not the calls that were made.
  return WaitUntil([&] { return GetForegroundWindow() == window_.get() && GetFocus() == focus; });
}

bool InputWindow::TakeFocus() { return TakeFocusOn(window_.get()); }
bool InputWindow::TakeFocusIntoEdit() { return TakeFocusOn(edit_); }

bool InputWindow::WaitUntilPainted() const {
  const POINT point = SurfacePointOnScreen();
  return WaitUntil([point] {
    const win::WindowDc screen(nullptr);
    // Reading the screen pixel, not the window, proves that nothing covers the surface point and
    // that it has been painted.
    return GetPixel(screen.get(), point.x, point.y) == kSurfaceColor;
  });
}

std::wstring InputWindow::EditText() const {
  // The extra slot holds the terminator; GetWindowTextW returns the count without it, and the
  // resize cuts that off.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
  return text;
}

POINT InputWindow::SurfacePointOnScreen() const {
  POINT point = SurfacePoint();
  ClientToScreen(window_.get(), &point);
  return point;
}

RECT InputWindow::SurfaceOnScreen() const {
  RECT client;
  GetClientRect(window_.get(), &client);
  // Moving the top edge down to kEditHeight leaves the edit out; MapWindowPoints then converts
  // both corners, read as two POINTs.
  client.top = kEditHeight;
  MapWindowPoints(window_.get(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

std::vector<WindowMessage> InputWindow::MessagesOf(std::initializer_list<UINT> codes) const {
  std::vector<WindowMessage> found;
  // Looping over the messages on the outside keeps arrival order; a code listed twice in `codes`
  // adds each match twice.
  for (const WindowMessage& m : messages_) {
    for (UINT code : codes) {
      if (m.message == code) found.push_back(m);
    }
  }
  return found;
}

std::vector<std::string> InputWindow::Presses() const {
  std::vector<std::string> presses;
  for (const WindowMessage& m : messages_) {
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      char key[16];
      // For example, a press of M (virtual key 0x4D) gives "key 4D".
      std::snprintf(key, sizeof key, "key %02X", static_cast<unsigned>(m.wParam));
      presses.emplace_back(key);
    } else if (m.message == WM_LBUTTONDOWN) {
      presses.emplace_back("left down");
    } else if (m.message == WM_LBUTTONUP) {
      presses.emplace_back("left up");
    }
  }
  return presses;
}

}  // namespace kv::test
