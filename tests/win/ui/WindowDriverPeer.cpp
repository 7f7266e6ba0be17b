/*
 * Builds and runs the peer window. RunWindowDriverPeer creates it through CreatePeerWindow, arms a
 * two-minute timer and pumps messages until WM_DESTROY posts the quit message. PeerProc hands each
 * WM_COMMAND from a direct child to ReportNotification, which writes the result into the caption
 * for the test process to read back. The class name, control ids and list and combo contents come
 * from the header, so both processes agree on them.
 */
#include "WindowDriverPeer.h"

namespace kv::win {
namespace {

// The peer's caption after a click (code 0) or a selection change (code 1):
// "<control id> <code> <the control's selection or check state>".
void ReportNotification(HWND peer, int id, int code, HWND control) {
  // Only codes 0 and 1 are reported, which are a button click and a list or combo selection
  // change; focus and other notifications would otherwise overwrite a report before the test reads
  // it.
  if (code > 1) return;
  // List and combo report their selected index, and every button reports BM_GETCHECK, so a push
  // button click always reads 0, as in "3006 0 0".
  const UINT stateMessage = id == kList ? LB_GETCURSEL : id == kCombo ? CB_GETCURSEL : BM_GETCHECK;
  const LRESULT state = SendMessageW(control, stateMessage, 0, 0);
  const std::wstring report =
      std::to_wstring(id) + L" " + std::to_wstring(code) + L" " + std::to_wstring(state);
  // For example, selecting the fourth list line gives "3001 1 3".
  SetWindowTextW(peer, report.c_str());
}

LRESULT CALLBACK PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      ReportNotification(hwnd, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    // Timer 1, set to 120000 ms in RunWindowDriverPeer, ends a peer that no test ever closed.
    case WM_TIMER:  // a peer whose test went away ends by itself
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    // Ends the GetMessageW loop, so the process exits with 0.
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

HWND AddControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int id,
                RECT at) {
  // A child window carries its control id in the HMENU argument.
  return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                         at.right - at.left, at.bottom - at.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

HWND CreatePeerWindow() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = PeerProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kPeerClass;
  RegisterClassExW(&windowClass);
  // Shown only once complete: the test starts driving as soon as it sees it.
  const HWND peer = CreateWindowExW(0, kPeerClass, L"peer", WS_OVERLAPPEDWINDOW, 0, 0, 520, 360,
                                    nullptr, nullptr, nullptr, nullptr);
  const HWND list = AddControl(peer, L"ListBox", L"", LBS_NOTIFY | LBS_HASSTRINGS | WS_BORDER,
                               kList, {10, 10, 200, 150});
  for (const auto& line : kListLines)
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  const HWND combo = AddControl(peer, L"ComboBox", L"", CBS_DROPDOWNLIST | CBS_HASSTRINGS, kCombo,
                                {220, 10, 400, 200});
  for (const auto& item : kComboItems)
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  // WS_GROUP starts a new group here and again on the first radio and on the push button, so the
  // two auto radios clear only each other and never the check box.
  AddControl(peer, L"Button", L"自动添加随机", BS_AUTOCHECKBOX | WS_GROUP, kCheck,
             {220, 50, 400, 70});
  AddControl(peer, L"Button", L"前台", BS_AUTORADIOBUTTON | WS_GROUP, kRadioFirst,
             {220, 80, 300, 100});
  AddControl(peer, L"Button", L"后台", BS_AUTORADIOBUTTON, kRadioSecond, {310, 80, 400, 100});
  AddControl(peer, L"Button", L"运行", BS_PUSHBUTTON | WS_GROUP, kButton, {220, 110, 300, 135});
  // The edit's parent is the static panel, so the edit's own notifications go to the panel and
  // never reach PeerProc's caption.
  const HWND panel = AddControl(peer, L"Static", L"", SS_ETCHEDFRAME, kPanel, {10, 170, 500, 320});
  AddControl(panel, L"Edit", L"", ES_AUTOHSCROLL | WS_BORDER, kEdit, {10, 10, 400, 40});
  ShowWindow(peer, SW_SHOWNORMAL);
  return peer;
}

}  // namespace

int RunWindowDriverPeer() {
  const HWND peer = CreatePeerWindow();
  if (peer == nullptr) return 1;
  // Two minutes, after which PeerProc destroys the window.
  SetTimer(peer, 1, 120000, nullptr);
  MSG message;
  // GetMessageW returns 0 on WM_QUIT and -1 on error; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace kv::win
