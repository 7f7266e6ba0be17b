#include "win/hooks/Win32KeyNames.h"

#include <windows.h>

#include "win/base/WideText.h"

namespace kv::win {

std::uint32_t Win32KeyNames::ScanCodeOf(std::uint32_t virtualKey) {
  return MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
}

Text Win32KeyNames::KeyNameText(std::uint32_t keyLParam) {
  wchar_t name[256]{};
  return GetKeyNameTextW(static_cast<LONG>(keyLParam), name, 256) > 0 ? FromWide(name) : Text();
}

const HotKeyNameState& ProgramHotKeyNames() {
  static const HotKeyNameState names = [] {
    Win32KeyNames layout;
    return LayoutHotKeyNames(layout);
  }();
  return names;
}

Text HotKeyDisplayText(std::uint32_t value) {
  Win32KeyNames layout;
  return HotKeyCaption(value, ProgramHotKeyNames(), layout);
}

}  // namespace kv::win
