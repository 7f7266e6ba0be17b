#pragma once
// The script editor window (TScriptEditForm) edits the whole script as one
// plain text; these are the two conversions between that text and the list.
//
// Blank lines: white space, control characters and line separators at both
// ends of the whole text are dropped, so empty lines before the first and after the last line
// disappear, together with blanks at the start of the first line and the end
// of the last. Empty lines between other lines are kept as empty list lines:
// a user who leaves a gap keeps it, and every later line keeps its number
// (jumps find their targets by text, but a user reading line numbers does
// not). No other line is trimmed or checked.
#include <vector>

#include "core/base/Text.h"
#include "core/script/ScriptLine.h"

namespace kv {

// The memo's text on opening: the lines joined by CR LF, trimmed at both ends
// (as above).
Text ScriptEditorText(const std::vector<ScriptLine>& lines);

// The list's lines on closing: the memo's text trimmed at both ends, then cut
// at CR LF, CR, LF and U+2028 (the line separator). An empty or all-blank
// text gives no lines at all.
std::vector<ScriptLine> LinesFromScriptEditorText(TextView text);

}  // namespace kv
