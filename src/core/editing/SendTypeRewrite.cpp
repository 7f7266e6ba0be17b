/*
 * Rewrites the send-type field of script lines to the given caption. A line is left unchanged when
 * it lacks that field, when the field is empty, or when its action field contains text_word.
 */
#include "core/editing/SendTypeRewrite.h"

#include "core/script/LineFields.h"
#include "core/script/SplitLine.h"

namespace kv {

ScriptLine RewriteSendType(TextView line, TextView caption, TextView text_word) {
  LineFields fields = SplitLine(line);
  if (fields.size() <= SendTypeTextField || fields[SendTypeTextField].empty()) {
    return ScriptLine(line);
  }
  const bool is_text_line = !text_word.empty() && fields[ActionField].find(text_word) != Text::npos;
  if (is_text_line) return ScriptLine(line);
  fields[SendTypeTextField] = Text(caption);
  ScriptLine rewritten = JoinFields(fields);
  // A separator that ended the original line is appended again, so such a line still ends with one
  // after the rewrite.
  if (line.back() == FieldSeparator) rewritten += FieldSeparator;
  return rewritten;
}

void RewriteSendTypes(std::vector<ScriptLine>& lines, TextView caption, TextView text_word) {
  for (ScriptLine& line : lines) line = RewriteSendType(line, caption, text_word);
}

}  // namespace kv
