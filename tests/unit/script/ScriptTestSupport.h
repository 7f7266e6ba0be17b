#pragma once
// Shared by the script line tests: an English translation of the line texts,
// served through the same lookup seam a language file will use, and readable
// printing of the script types in failure messages.
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "core/language/TextLookup.h"
#include "core/script/LineKind.h"
#include "core/script/LineVocabulary.h"

namespace kv {

// A case's text for test names: quoted, control characters as \xNN, so that
// a listed name stays on one line.
inline std::string QuotedForName(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      const char* digits = "0123456789abcdef";
      out += "\\x";
      out += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
      out += digits[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}


// A lookup over a fixed map of language keys to UTF-8 texts.
TextLookup MapLookup(std::map<std::string, std::string> texts);

// An English translation of every keyword, list item and caption.
TextLookup EnglishLookup();

// The vocabulary of the English interface (language index 1).
LineVocabulary EnglishVocabulary();

void PrintTo(const LineType& type, std::ostream* out);
void PrintTo(LineLevel level, std::ostream* out);

}  // namespace kv
