#pragma once
// The seam to the language files: every translatable text of a line is asked
// for by its language key, and keeps its Chinese default when the active
// language has no (or an empty) translation.
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "core/base/Text.h"

namespace kv {

// Returns the translation of a language key, or nullopt when there is none.
using TextLookup = std::function<std::optional<Text>(std::string_view key)>;

// The translation of `key`, or `chinese` when `lookup` is empty, has no
// entry for the key or gives an empty text.
Text TranslatedOr(const TextLookup& lookup, std::string_view key, std::u16string_view chinese);

// One translatable text: its language key and its Chinese default.
struct TranslatableText {
  std::string_view key;
  std::u16string_view chinese;
};

// `text` in the language of `lookup` (its Chinese default as TranslatedOr).
Text Translated(const TextLookup& lookup, const TranslatableText& text);

// `text` in the language of `lookup` when it is the Chinese default of one
// of `known`, else `text` as it is: for reasons that travel as Chinese text
// (an error's message, a failed capture's reason) and are put in the
// interface language where they are shown.
Text TranslatedKnownText(TextView text, std::span<const TranslatableText> known,
                         const TextLookup& lookup);

}  // namespace kv
