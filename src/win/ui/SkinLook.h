#pragma once
// The skin in force, put on windows at run time: their background and text
// colours (through the WM_CTLCOLOR* answers), their font, and push buttons
// drawn in the skin's look. A window that was given no skin draws as the
// system draws it.
#include <windows.h>

#include <optional>

#include "base/Handles.h"
#include "ui/SkinFile.h"

namespace kv::win {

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

 private:
  std::optional<Skin> skin_;
  Brush window_;
  Brush edit_;
  Font font_;
};

}  // namespace kv::win
