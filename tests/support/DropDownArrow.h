#pragma once
// Whether a split button shows its drop-down arrow. The arrow is the symbol
// font's glyph for "6"; where that font is missing, the font mapper picks a
// text face and the digit itself is drawn, which a look at the pixels tells
// apart from the arrow.
#include <windows.h>

#include <string>

#include "Driver.h"

namespace kv::test {

// Empty when the rightmost glyph inside `button` (screen pixels) of `screen`
// is a triangle pointing down: one stroke in every row, each row centred
// under the one above it and no wider, narrowing to a point. Otherwise says
// what was found, with a drawing of the glyph.
std::string DropDownArrowFault(const ScreenPicture& screen, const RECT& button);

// The face the font mapper gives for a font asked for by name.
std::wstring FaceGivenFor(const wchar_t* faceName);

}  // namespace kv::test
