/*
 * Maps stored language IDs to positions in the language choice and back. A script's DefaultLang
 * value is read as a whole number before it is compared with an ID.
 */
#include "core/settings/InterfaceLanguage.h"

#include "core/settings/LocaleFreeFormat.h"

namespace kv {

int LanguageIndexOfId(int languageId) {
  if (languageId == kPortugueseLanguageId) return 2;
  if (languageId == kChineseLanguageId) return 0;
  return 1;
}

int LanguageIdOfIndex(int index, bool languageFileExists) {
  if (!languageFileExists) return kChineseLanguageId;
  if (index == 1) return kEnglishLanguageId;
  if (index == 2) return kPortugueseLanguageId;
  return kChineseLanguageId;
}

bool IsScriptLanguage(TextView storedValue, int languageId) {
  const auto stored = ParseInteger(storedValue);
  return stored && *stored == languageId;
}

}  // namespace kv
