#include "core/editing/ScriptEditorText.h"

#include "core/script/TrimText.h"

namespace kv {
namespace {

constexpr char16_t kLineSeparator = u'\u2028';

bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n' || c == kLineSeparator; }

// The whole text loses blanks, control characters and line separators at both
// ends: a line separator left at the end would read back as empty last lines.
TextView TrimWholeText(TextView text) {
  const auto trimmed = [](char16_t c) { return IsBlankOrControl(c) || c == kLineSeparator; };
  while (!text.empty() && trimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && trimmed(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

Text ScriptEditorText(const std::vector<ScriptLine>& lines) {
  Text text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += u"\r\n";
    text += lines[i];
  }
  return Text(TrimWholeText(text));
}

std::vector<ScriptLine> LinesFromScriptEditorText(TextView text) {
  const TextView rest = TrimWholeText(text);
  std::vector<ScriptLine> lines;
  if (rest.empty()) return lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < rest.size(); ++at) {
    if (!IsLineBreak(rest[at])) continue;
    lines.emplace_back(rest.substr(start, at - start));
    // CR LF is one break, not a break and an empty line.
    if (rest[at] == u'\r' && at + 1 < rest.size() && rest[at + 1] == u'\n') ++at;
    start = at + 1;
  }
  lines.emplace_back(rest.substr(start));
  return lines;
}

}  // namespace kv
