#pragma once
// A language file: the translated texts of one interface language, by
// language key. The format is UTF-8 text, one "key=text" per line (see
// docs/languages.md); the parser keeps every good line and names each bad one,
// so one slip in a file loses only that line.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv {

struct LanguageFileProblem {
  std::size_t line = 0;  // 1-based
  std::string what;      // English, for the log of a check or test
};

struct LanguageFile {
  std::map<std::string, Text, std::less<>> texts;
  std::vector<LanguageFileProblem> problems;

  // The text of `key`, or nullopt when the file has none.
  std::optional<Text> Find(std::string_view key) const;
};

// Parses the bytes of a language file. A byte order mark is skipped; lines
// end at LF, CR LF or CR.
LanguageFile ParseLanguageFile(std::string_view bytes);

// One "key=text" line (without its line end) that parses back to `text`:
// line breaks, tabs and backslashes are written as escapes.
std::string FormatLanguageLine(std::string_view key, TextView text);

// A lookup over a parsed file that stays valid on its own (it shares the
// texts); an empty file gives a lookup that knows no key.
TextLookup LookupOf(LanguageFile file);

}  // namespace kv
