#pragma once
// The screen-capture window ("抓图"). Start minimises the
// application; 300 ms later (time for the minimised windows to leave
// the screen) the screen is copied and shown, frozen, in a borderless window
// on top of everything, whose coordinates are therefore screen coordinates.
// The user clicks two opposite corners (CaptureSelection); the area between
// them is handed to the main window as its new preview picture. Esc closes
// the window without a picture.
#include <windows.h>

#include <functional>

#include "core/capture/BitmapData.h"
#include "core/capture/CaptureSelection.h"
#include "core/language/TextLookup.h"
#include "korvane/Win32Handles.h"
#include "win/ui/SkinLook.h"

namespace kv::win {

class CaptureWindow {
 public:
  static constexpr wchar_t kClassName[] = L"TGetImage";
  using CutHandler = std::function<void(TBDBitmapData picture)>;

  // `language` (the interface language) outlives the window.
  CaptureWindow(HINSTANCE instance, HWND application, const TextLookup& language, CutHandler onCut);
  CaptureWindow(const CaptureWindow&) = delete;
  CaptureWindow& operator=(const CaptureWindow&) = delete;
  ~CaptureWindow() { Close(); }

  // "截图" and the capture hot key. A capture already under way starts over.
  void Start();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnTimer();
  bool FreezeScreen();
  void OnPaint();
  void Draw(const std::vector<InvertedFigure>& figures);
  void OnClick(Point at);
  void Close();

  HINSTANCE instance_;
  HWND application_;
  CutHandler onCut_;
  Bitmap frozen_;      // the screen as it was when the timer fired
  MemoryDc frozenDc_;  // holds frozen_ selected; released before it
  OwnedWindow window_;
  SkinLook look_;  // the stored skin, put on when the window opens
  const TextLookup& language_;
  CaptureSelection selection_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace kv::win
