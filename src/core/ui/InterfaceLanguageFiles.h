#pragma once
// The language files beside the program ("Lang\Chinese.TXT", "Lang\English.TXT",
// "Lang\Brazil.TXT", by language index) and the languages of the language
// page, in the order of its list.
#include <array>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"
#include "core/platform/FileStore.h"

namespace kv {

inline constexpr int kLanguageCount = 3;

struct LanguageListEntry {
  std::u16string_view listEntry;  // the language page's list entry
  std::u16string_view fileName;   // relative to the program folder
};

const std::array<LanguageListEntry, kLanguageCount>& InterfaceLanguages();

// The files are at most this long; a longer one is no language file of ours.
inline constexpr std::size_t kLanguageFileLimit = 1 << 20;

class LanguageFiles {
 public:
  LanguageFiles(FileStore& files, Text programFolder);

  bool Exists(int index) const;
  // The texts of the language, or a lookup that knows no key when the file
  // is missing, unreadable or too large (the interface then stays Chinese).
  TextLookup Load(int index) const;

 private:
  Text PathOf(int index) const;

  FileStore& files_;
  Text programFolder_;
};

}  // namespace kv
