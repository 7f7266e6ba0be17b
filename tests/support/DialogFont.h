#pragma once
// The font a dialog of Korvane's resources gets at a given DPI ("MS Shell Dlg"
// at 9 points, made as the dialog manager makes it), measured in this process
// to tell whether captions fit their controls.
#include <windows.h>

#include <string>

#include "korvane/Win32Handles.h"

namespace kv::test {

inline void DeleteFont(HFONT font) { DeleteObject(font); }
using OwnedFont = win::Handle<HFONT, DeleteFont>;

class DialogFont {
 public:
  explicit DialogFont(UINT dpi);
  DialogFont(const DialogFont&) = delete;
  DialogFont& operator=(const DialogFont&) = delete;

  // One line of text, as wide and high as it is drawn.
  SIZE LineSize(const std::wstring& text) const;
  // `text` broken into lines at word (or CJK character) breaks to fit
  // `width`, as a left-aligned static control draws it; a word longer than
  // the width overflows it, and the size returned is then wider.
  SIZE WrappedSize(const std::wstring& text, int width) const;
  // A rectangle in dialog units as pixels of a dialog with this font.
  SIZE DialogUnitsToPixels(int width, int height) const;

 private:
  win::MemoryDc dc_;
  OwnedFont font_;
  win::ScopedSelect selected_;
};

}  // namespace kv::test
