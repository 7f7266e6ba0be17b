#pragma once
// TmainForm1: Korvane's main window, a dialog from the resource script with
// its own window class so that other programs and tests can find it.
#include <windows.h>

#include <memory>

namespace kv::win {

class MainWindow {
 public:
  static constexpr wchar_t kClassName[] = L"TmainForm1";

  // Registers the class and creates the (hidden) window; nullptr on failure.
  static std::unique_ptr<MainWindow> Create(HINSTANCE instance);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  void Show(int showCommand);
  // Gives the window's keyboard navigation a chance at a queued message.
  bool TranslateDialogMessage(MSG& message) const;

 private:
  MainWindow() = default;
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnCommand(int id);
  void OnSize();
  void Close();

  HWND hwnd_ = nullptr;
};

}  // namespace kv::win
