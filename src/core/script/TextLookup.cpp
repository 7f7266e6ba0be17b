/*
 * TranslatedOr keeps the Chinese text when lookup tests false, finds nothing or gives an empty
 * text. TranslatedKnownText translates only a text equal to a known entry's Chinese text.
 */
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

Text TranslatedKnownText(TextView text, std::span<const TranslatableText> known,
                         const TextLookup& lookup) {
  for (const TranslatableText& entry : known) {
    if (text == entry.chinese) return TranslatedOr(lookup, entry.key, entry.chinese);
  }
  return Text(text);
}

}  // namespace kv
