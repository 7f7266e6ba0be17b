#include "ui/MainWindow.h"

#include <commctrl.h>

#include "ui/resource.h"

namespace kv::win {
namespace {

bool RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = DefDlgProcW;  // a dialog class: DialogProc does the work
  windowClass.cbWndExtra = DLGWINDOWEXTRA;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = MainWindow::kClassName;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::Create(HINSTANCE instance) {
  if (!RegisterMainWindowClass(instance)) return nullptr;
  std::unique_ptr<MainWindow> window(new MainWindow());
  const HWND hwnd = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_MAIN_FORM), nullptr,
                                       &MainWindow::DialogProc,
                                       reinterpret_cast<LPARAM>(window.get()));
  if (hwnd == nullptr) return nullptr;
  return window;
}

MainWindow::~MainWindow() {
  if (hwnd_ != nullptr && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    DestroyWindow(hwnd_);
  }
}

void MainWindow::Show(int showCommand) {
  ShowWindow(hwnd_, showCommand);
  UpdateWindow(hwnd_);
}

bool MainWindow::TranslateDialogMessage(MSG& message) const {
  return hwnd_ != nullptr && IsDialogMessageW(hwnd_, &message);
}

INT_PTR CALLBACK MainWindow::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* window = reinterpret_cast<MainWindow*>(lParam);
    window->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
  }
  auto* window = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  return window != nullptr ? window->HandleMessage(message, wParam, lParam) : FALSE;
}

INT_PTR MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam));
      return TRUE;
    case WM_SIZE:
      OnSize();
      return TRUE;
    case WM_CLOSE:
      Close();
      return TRUE;
    case WM_DESTROY:
      SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
      hwnd_ = nullptr;
      PostQuitMessage(0);
      return TRUE;
    default:
      return FALSE;
  }
}

void MainWindow::OnInitDialog() {
  // The run and import buttons start disabled and are enabled once the
  // start-up data has loaded; until that load exists it has "loaded" at once.
  EnableWindow(GetDlgItem(hwnd_, IDC_BTN1), TRUE);
  EnableWindow(GetDlgItem(hwnd_, IDC_BTN4), TRUE);
  OnSize();
}

void MainWindow::OnCommand(int id) {
  switch (id) {
    case IDCANCEL:      // Esc inside the dialog: not a way to quit
      break;
    case IDC_SBUTTON3:  // "退出" takes the same path as the close box
      Close();
      break;
    default:
      break;
  }
}

void MainWindow::OnSize() {
  // The status bar sizes itself to the bottom edge of its parent.
  SendDlgItemMessageW(hwnd_, IDC_STATUS_BAR, WM_SIZE, 0, 0);
}

void MainWindow::Close() { DestroyWindow(hwnd_); }

}  // namespace kv::win
