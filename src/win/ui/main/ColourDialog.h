#pragma once
// The system's colour dialog, shared by the parts of the main window that
// choose a colour. Its custom colours stay for the next time while the window
// lives.
#include <windows.h>

#include <array>
#include <optional>

namespace kv::win {

class ColourDialog {
 public:
  explicit ColourDialog(HWND owner) : owner_(owner) {}

  // The colour chosen, or nullopt when the dialog was cancelled.
  std::optional<COLORREF> Pick(COLORREF initial);

 private:
  HWND owner_;
  std::array<COLORREF, 16> customColours_{};
};

}  // namespace kv::win
