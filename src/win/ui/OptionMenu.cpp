/*
 * Wraps a loaded menu resource whose first submenu holds the option items, and reads or sets their
 * tick and grey states by command id. Toggle flips an item's tick and writes the new state as "1"
 * or "0" under the setting key that KeyOfItem maps it to.
 */
#include "win/ui/OptionMenu.h"

#include <optional>

#include "core/settings/ScriptOptions.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

// An item with no key here cannot be toggled, and Toggle returns false for it.
std::optional<OptionKey> KeyOfItem(int itemId) {
  switch (itemId) {
    case IDM_BACKGROUND_FIND_IMAGE:
      return kIsUseHouTaiFindImageKey;
    case IDM_SEARCH_BY_TOP_LEFT_COLOR:
      return kColorFindPictKey;
    case IDM_REWRITE_SEND_METHOD:
      return kAutoChangScriptSendTypeKey;
    case IDM_EXECUTION_MODE:
      return kChangExeTypeKey;
    default:
      return std::nullopt;
  }
}

}  // namespace

OptionMenu::OptionMenu(HINSTANCE instance, SettingsStore& scriptConfig)
    : menu_(LoadMenuW(instance, MAKEINTRESOURCEW(IDR_OPTIONS_MENU))), scriptConfig_(scriptConfig) {}

HMENU OptionMenu::Items() const { return GetSubMenu(menu_.get(), 0); }

bool OptionMenu::Ticked(int itemId) const {
  return (GetMenuState(Items(), static_cast<UINT>(itemId), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void OptionMenu::SetTicked(int itemId, bool ticked) {
  CheckMenuItem(Items(), static_cast<UINT>(itemId),
                MF_BYCOMMAND | (ticked ? MF_CHECKED : MF_UNCHECKED));
}

void OptionMenu::Enable(int itemId, bool enabled) {
  EnableMenuItem(Items(), static_cast<UINT>(itemId),
                 MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

bool OptionMenu::Enabled(int itemId) const {
  // An item counts as enabled only when neither the greyed bit nor the disabled bit is set.
  return (GetMenuState(Items(), static_cast<UINT>(itemId), MF_BYCOMMAND) &
          (MF_GRAYED | MF_DISABLED)) == 0;
}

bool OptionMenu::Toggle(int itemId) {
  const auto key = KeyOfItem(itemId);
  if (!key || !Enabled(itemId)) return false;
  const bool ticked = !Ticked(itemId);
  SetTicked(itemId, ticked);
  // The tick is flipped before the write, so the written value is the new state: an item shown
  // unticked writes "1".
  scriptConfig_.Write(key->section, key->key, ticked ? u"1" : u"0");
  return true;
}

}  // namespace kv::win
