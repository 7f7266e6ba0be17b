#pragma once
// The skin in force, put on windows at run time: their background and text
// colours (through the WM_CTLCOLOR* answers), their font, and push buttons,
// group boxes and page tabs drawn in the skin's look. A window that was
// given no skin draws as the system draws it.
#include <windows.h>

#include <optional>
#include <vector>

#include "core/ui/SkinFile.h"
#include "korvane/Win32Handles.h"

namespace kv::win {

// The skin stored in skin/name (default "Ubuntu"), or nullopt when its file
// is not there: the program's secondary windows put it on when they open.
std::optional<Skin> SavedSkin();

class SkinLook {
 public:
  // Makes `skin` the skin in force and puts it on `top` and every window
  // inside it at once.
  void Apply(const Skin& skin, HWND top);
  bool Active() const { return skin_.has_value(); }

  // The answer to a WM_CTLCOLOR* message (a brush), or nullopt when no skin
  // is in force.
  std::optional<INT_PTR> ControlColor(UINT message, HDC dc) const;
  // Draws an owner-drawn push button; false when it is not one of ours.
  bool DrawItem(const DRAWITEMSTRUCT& item) const;
  // A window procedure's answer to the colour and drawing messages while a
  // skin is in force; nullopt for every other message.
  std::optional<INT_PTR> Handle(UINT message, WPARAM wParam, LPARAM lParam) const;
  // Puts the stored skin on `window`, if there is one (SavedSkin).
  void ApplySaved(HWND window);
  // The answer to WM_ERASEBKGND of a window that is not a dialog: its client
  // area filled with the skin's window colour. False when no skin is in
  // force, so the class's own background is drawn.
  bool PaintBackground(HWND window, HDC dc) const;

  SkinLook() = default;
  ~SkinLook();
  SkinLook(const SkinLook&) = delete;
  SkinLook& operator=(const SkinLook&) = delete;

 private:
  static LRESULT CALLBACK GroupBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
  void PaintGroupBox(HWND box) const;
  void DrawTab(const DRAWITEMSTRUCT& item) const;
  void DressChild(HWND child, HFONT font);
  static BOOL CALLBACK DressChildOf(HWND child, LPARAM self);

  std::optional<Skin> skin_;
  Brush window_;
  Brush edit_;
  Font font_;
  HFONT newFont_ = nullptr;       // while Apply walks the windows
  std::vector<HWND> groupBoxes_;  // painted by the skin (subclassed)
};

}  // namespace kv::win
