#pragma once
// An entry of the key list: the key's display name, a comma and its
// virtual-key code in decimal. One entry fills the KeyName and KeyCode fields
// of a key line.
#include <optional>

#include "core/base/Text.h"

namespace kv {

struct KeyListEntry {
  Text name;  // empty: no key chosen
  int code = 0;
};

// The empty entry gives no key (empty name, code 0). An entry without exactly
// one comma, or whose code is not a whole number from 0 to 255, gives
// nullopt: written into a line it would move every later field.
std::optional<KeyListEntry> ParseKeyListEntry(TextView entry);

}  // namespace kv
