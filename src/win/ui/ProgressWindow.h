#pragma once
// TShowP: the small window that says what the start-up data load is doing.
// No border, always on top, shown without taking the focus; a circular
// indicator turns in 100 ms steps beside the task's text and the notice
// "若此窗口长时间停留，请咨询。". Made once on first use and reused.
#include <windows.h>

#include <memory>
#include <optional>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"
#include "korvane/Win32Handles.h"
#include "win/ui/SkinLook.h"

namespace kv::win {

class ProgressWindow {
 public:
  static constexpr wchar_t kClassName[] = L"TShowP";
  static constexpr int kSteps = 12;  // dots of the indicator

  // nullptr when the window could not be made. It speaks `language` and
  // wears `skin` (by default the stored one; none: the system's look).
  static std::unique_ptr<ProgressWindow> Create(HINSTANCE instance, const TextLookup& language,
                                                const std::optional<Skin>& skin = SavedSkin());
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // Shows `text`, horizontally centred at y = (screen height − 2 × window
  // height) / 2, without activating the window; the indicator turns.
  void Show(TextView text);
  // Hides the window; the indicator stops.
  void Close();

  HWND hwnd() const { return window_.get(); }
  int Step() const { return step_; }

 private:
  ProgressWindow() = default;
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateLabels(HINSTANCE instance);
  void PaintIndicator(HDC dc) const;

  OwnedWindow window_;
  SkinLook look_;
  Font textFont_;
  HWND taskLabel_ = nullptr;  // Label1
  int step_ = 0;
};

}  // namespace kv::win
