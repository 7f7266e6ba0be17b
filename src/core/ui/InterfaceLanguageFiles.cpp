/*
 * Maps language indexes to the language files beside the program, and loads a file's texts as a
 * lookup, falling back to an empty one.
 */
#include "core/ui/InterfaceLanguageFiles.h"

#include <utility>

#include "core/language/LanguageFile.h"
#include "core/settings/PathText.h"

namespace kv {

const std::array<LanguageListEntry, kLanguageCount>& InterfaceLanguages() {
  // The table is built once, on the first call; an entry's position is its language index.
  static const std::array<LanguageListEntry, kLanguageCount> languages = {{
      {u"简体中文(中国)", u"Lang\\Chinese.TXT"},
      {u"English", u"Lang\\English.TXT"},
      {u"Português", u"Lang\\Brazil.TXT"},
  }};
  return languages;
}

LanguageFiles::LanguageFiles(FileStore& files, Text programFolder)
    : files_(files), programFolder_(std::move(programFolder)) {}

Text LanguageFiles::PathOf(int index) const {
  return JoinPath(programFolder_, InterfaceLanguages()[static_cast<std::size_t>(index)].fileName);
}

bool LanguageFiles::Exists(int index) const {
  // The range check comes first because PathOf indexes the table without checking.
  return index >= 0 && index < kLanguageCount && files_.FileExists(PathOf(index));
}

TextLookup LanguageFiles::Load(int index) const {
  if (!Exists(index)) return LookupOf(LanguageFile{});
  FileContents contents = files_.ReadFile(PathOf(index), kLanguageFileLimit);
  // A file that exists but cannot be read within kLanguageFileLimit also yields the empty lookup.
  if (contents.status != FileReadStatus::Read) return LookupOf(LanguageFile{});
  return LookupOf(ParseLanguageFile(contents.bytes));
}

}  // namespace kv
