#include "core/input/SendTypes.h"

#include "core/input/InputCodes.h"

namespace kv {

std::optional<ModifierKey> ModifierKeyOf(TextView trimmedField) {
  if (trimmedField.empty()) return ModifierKey::None;
  if (trimmedField == u"Ctrl") return ModifierKey::Ctrl;
  if (trimmedField == u"Alt") return ModifierKey::Alt;
  if (trimmedField == u"Shift") return ModifierKey::Shift;
  return std::nullopt;
}

KeyCode VirtualKeyOf(ModifierKey modifier) {
  switch (modifier) {
    case ModifierKey::Ctrl:
      return codes::kVkControl;
    case ModifierKey::Alt:
      return codes::kVkMenu;
    case ModifierKey::Shift:
      return codes::kVkShift;
    case ModifierKey::None:
      break;
  }
  return 0;
}

}  // namespace kv
