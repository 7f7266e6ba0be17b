#include "core/language/TextLookup.h"

namespace kv {

Text TranslatedOr(const TextLookup& lookup, std::string_view key, std::u16string_view chinese) {
  if (lookup) {
    if (auto translated = lookup(key); translated && !translated->empty()) {
      return std::move(*translated);
    }
  }
  return Text(chinese);
}

Text Translated(const TextLookup& lookup, const TranslatableText& text) {
  return TranslatedOr(lookup, text.key, text.chinese);
}

Text TranslatedKnownText(TextView text, std::span<const TranslatableText> known,
                         const TextLookup& lookup) {
  for (const TranslatableText& entry : known) {
    if (text == entry.chinese) return Translated(lookup, entry);
  }
  return Text(text);
}

}  // namespace kv
