// Feeds arbitrary bytes to the language file parser: a language file is
// edited by hand and may be damaged. For any input no key is empty or has a
// character outside the key set, every problem names a line of the input,
// and the texts written back line by line read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzRequire.h"
#include "core/language/LanguageFile.h"

namespace kv {
namespace {

std::size_t LineCount(std::string_view bytes) {
  std::size_t lines = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines;
}

void Check(std::string_view bytes) {
  const LanguageFile file = ParseLanguageFile(bytes);
  const std::size_t lines = LineCount(bytes);
  for (const auto& problem : file.problems) {
    Require(problem.line >= 1 && problem.line <= lines, "problem outside the input");
  }
  std::string written;
  for (const auto& [key, text] : file.texts) {
    Require(!key.empty(), "empty key");
    Require(key.find_first_of(" \t=\r\n#;") == std::string::npos, "key with a foreign character");
    written += FormatLanguageLine(key, text) + "\r\n";
  }
  const LanguageFile again = ParseLanguageFile(written);
  Require(again.problems.empty(), "written file has problems");
  Require(again.texts == file.texts, "written file reads back differently");
}

}  // namespace
}  // namespace kv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::Check(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
