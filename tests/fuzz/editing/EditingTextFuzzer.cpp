// Feeds arbitrary text, read as UTF-16, through the readers of the list
// editor that take text from the user: the script editor window's text, the
// send method rewrite and key list entries. Checks what must hold for any
// input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzRequire.h"
#include "core/base/Text.h"
#include "core/editing/KeyListEntry.h"
#include "core/editing/ScriptEditorText.h"
#include "core/editing/SendTypeRewrite.h"
#include "core/script/NumberFormat.h"
#include "core/script/SplitLine.h"

namespace kv {
namespace {

// Reads little-endian byte pairs and drops an odd last byte; for example, bytes 41 00 3A give the
// single character u"A".
Text AsUtf16(const std::uint8_t* data, std::size_t size) {
  Text text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  return text;
}

void CheckEditorText(const Text& text) {
  // Only text that has been read once must round-trip: the lines hold no CR, LF or U+2028, and
  // writing them back and reading again gives the same lines.
  const std::vector<ScriptLine> lines = LinesFromScriptEditorText(text);
  for (const ScriptLine& line : lines) {
    Require(line.find_first_of(u"\r\n\u2028") == Text::npos, "a list line holds a line break");
  }
  Require(LinesFromScriptEditorText(ScriptEditorText(lines)) == lines,
          "a second round trip changed the lines");
}

void CheckRewrite(const Text& line) {
  // Field 5 is the only field the rewrite may change. The field count stays the same, and
  // rewriting a second time with the same texts changes nothing.
  const ScriptLine rewritten = RewriteSendType(line, u"硬件", u"文本");
  const LineFields before = SplitLine(line);
  const LineFields after = SplitLine(rewritten);
  Require(before.size() == after.size(), "the rewrite changed the number of fields");
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i != 5) Require(before[i] == after[i], "the rewrite changed a field other than 5");
  }
  // A line of five fields or fewer has no field 5, so it must keep at least its last character.
  Require(line.empty() || rewritten.back() == line.back() || before.size() > 5,
          "an untouched line changed");
  Require(RewriteSendType(rewritten, u"硬件", u"文本") == rewritten, "the rewrite is not stable");
}

void CheckKeyEntry(const Text& entry) {
  // Refused entries are not checked any further.
  const auto key = ParseKeyListEntry(entry);
  if (!key) return;
  Require(key->code >= 0 && key->code <= 255, "a key code out of range was accepted");
  // An empty entry may be accepted, but it skips the field check below.
  if (entry.empty()) return;
  // Joining the accepted name and code with a comma must not split into more than two fields.
  Require(SplitLine(key->name + u"," + FormatNumber(key->code)).size() <= 2,
          "an accepted entry fills more than two fields");
}

}  // namespace
}  // namespace kv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The same text goes through all three checks.
  const kv::Text text = kv::AsUtf16(data, size);
  kv::CheckEditorText(text);
  kv::CheckRewrite(text);
  kv::CheckKeyEntry(text);
  return 0;
}
