#include "script/TextLookup.h"

namespace kv {

Text TranslatedOr(const TextLookup& lookup, std::string_view key, std::u16string_view chinese) {
  if (lookup) {
    if (auto translated = lookup(key); translated && !translated->empty()) {
      return std::move(*translated);
    }
  }
  return Text(chinese);
}

}  // namespace kv
