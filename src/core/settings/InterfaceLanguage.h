#pragma once
// Interface language IDs and indices: 0 Chinese (2052), 1 English (1033),
// 2 Portuguese (1046).
#include <functional>

#include "core/base/Text.h"

namespace kv {

inline constexpr int kChineseLanguageId = 2052;
inline constexpr int kEnglishLanguageId = 1033;
inline constexpr int kPortugueseLanguageId = 1046;

// 1046 -> 2, 2052 -> 0, any other ID -> 1.
int LanguageIndexOfId(int languageId);

// The ID stored for an interface language: 2052 when the language's file is
// missing (the interface then is Chinese), else 2052, 1033 or 1046.
int LanguageIdOfIndex(int index, bool languageFileExists);

// Whether a script's stored DefaultLang value names the language `languageId`;
// a value that is no whole number names none.
bool IsScriptLanguage(TextView storedValue, int languageId);

}  // namespace kv
