#pragma once
// The page control of the main window and its pages, each a
// child dialog from the resources laid over the control's display area. The
// pages send their commands and notifications on to the main window, which
// finds any page control by its identifier.
#include <windows.h>

#include <array>

#include "core/base/Text.h"

namespace kv::win {

enum class ActionPage { Key, Mouse, Remap, FindImage, Color, Text, Sound, Filter, Skin, Language };
inline constexpr std::size_t kActionPageCount = 10;

class ActionPages {
 public:
  // Creates the pages inside `mainWindow` over its page control.
  ActionPages(HINSTANCE instance, HWND mainWindow, HWND pageControl);
  ActionPages(const ActionPages&) = delete;
  ActionPages& operator=(const ActionPages&) = delete;

  // The control with this identifier on any page, or nullptr.
  HWND Control(int id) const;
  HWND Page(ActionPage page) const { return pages_[static_cast<size_t>(page)]; }

  void Show(ActionPage page);
  ActionPage Current() const { return current_; }
  // The tab the user picked became the page shown.
  void FollowSelectedTab();
  // Lays the pages over the page control's display area again.
  void Layout();

 private:
  static INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR ForwardPageMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND pageControl_;
  std::array<HWND, kActionPageCount> pages_{};
  ActionPage current_ = ActionPage::Key;
};

}  // namespace kv::win
