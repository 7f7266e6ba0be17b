#pragma once
// What the action pages hold at the moment an add button is pressed, read
// from their controls into the editor's plain values.
#include <windows.h>

#include "core/editing/EditorInputs.h"
#include "win/ui/ActionPages.h"

namespace kv::win {

KeyPage ReadKeyPage(const ActionPages& pages);
MousePage ReadMousePage(const ActionPages& pages);
TextPage ReadTextPage(const ActionPages& pages);
// `shape` is the colour Shape1 shows.
ColorPage ReadColorPage(const ActionPages& pages, COLORREF shape);
FindImagePage ReadFindImagePage(const ActionPages& pages);
SoundPage ReadSoundPage(const ActionPages& pages);
RemapKeyPage ReadRemapKeyPage(const ActionPages& pages);
RemapMousePage ReadRemapMousePage(const ActionPages& pages);

}  // namespace kv::win
