// KvTarget.exe: the window that Korvane's tests send input to. It records
// every message its top-level window and its edit control receive, in order,
// one line each, to the log file named on its command line:
//   <main|edit> <message> <wParam> <lParam>      (hexadecimal)
// Each line is written straight to the file so a test can read it at once.
// A child window "pattern" above the edit paints the picture of KvPattern.h
// and records its messages too. Sent WM_APP + 0x3FE, the main window answers
// with the number of keys and mouse buttons the system holds down now, as
// GetAsyncKeyState sees them from this process.
#include <windows.h>

#include <cstdio>
#include <string>

#include "KvPattern.h"

namespace {

HANDLE g_log = INVALID_HANDLE_VALUE;
WNDPROC g_editProc = nullptr;
HWND g_edit = nullptr;

void Record(const char* window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_log == INVALID_HANDLE_VALUE) return;
  char line[96];
  const int length = std::snprintf(line, sizeof(line), "%s %04x %08llx %08llx\r\n", window, message,
                                   static_cast<unsigned long long>(wParam) & 0xFFFFFFFFull,
                                   static_cast<unsigned long long>(lParam) & 0xFFFFFFFFull);
  DWORD written = 0;
  WriteFile(g_log, line, static_cast<DWORD>(length), &written, nullptr);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Record("edit", message, wParam, lParam);
  return CallWindowProcW(g_editProc, hwnd, message, wParam, lParam);
}

void PaintPattern(HWND hwnd) {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(hwnd, &paint);
  for (int y = 0; y < kv::test::kPatternHeight; ++y) {
    for (int x = 0; x < kv::test::kPatternWidth; ++x)
      SetPixel(dc, x, y, kv::test::PatternColor(x, y));
  }
  EndPaint(hwnd, &paint);
}

LRESULT CALLBACK PatternProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Record("pattern", message, wParam, lParam);
  if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
  PaintPattern(hwnd);
  return 0;
}

LRESULT HeldKeyCount() {
  LRESULT held = 0;
  for (int vk = 1; vk < 255; ++vk) {
    if (GetAsyncKeyState(vk) & 0x8000) ++held;
  }
  return held;
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Record("main", message, wParam, lParam);
  switch (message) {
    case WM_APP + 0x3FE:
      return HeldKeyCount();
    case WM_SIZE:
      if (g_edit) MoveWindow(g_edit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      if (g_edit) SetFocus(g_edit);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  std::wstring logPath = commandLine;
  if (logPath.size() >= 2 && logPath.front() == L'"' && logPath.back() == L'"')
    logPath = logPath.substr(1, logPath.size() - 2);
  if (!logPath.empty())
    g_log = CreateFileW(logPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = MainProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"KvTarget";
  RegisterClassW(&windowClass);
  windowClass.lpfnWndProc = PatternProc;
  windowClass.hbrBackground = nullptr;
  windowClass.lpszClassName = kv::test::kPatternClassName;
  RegisterClassW(&windowClass);
  HWND main = CreateWindowExW(0, L"KvTarget", L"KvTarget", WS_OVERLAPPEDWINDOW, 600, 100, 400, 300,
                              nullptr, nullptr, instance, nullptr);
  g_edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_MULTILINE,
                           0, 0, 400, 300, main, reinterpret_cast<HMENU>(1), instance, nullptr);
  const HWND pattern = CreateWindowExW(
      0, kv::test::kPatternClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
      kv::test::kPatternLeft, kv::test::kPatternTop, kv::test::kPatternWidth,
      kv::test::kPatternHeight, main, reinterpret_cast<HMENU>(2), instance, nullptr);
  SetWindowPos(pattern, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  g_editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(g_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
  ShowWindow(main, SW_SHOWNORMAL);
  SetFocus(g_edit);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (g_log != INVALID_HANDLE_VALUE) CloseHandle(g_log);
  return static_cast<int>(message.wParam);
}
