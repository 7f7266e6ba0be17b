#pragma once
// The rewrite of the send method of every line, when the user picks another
// method while AutoChangScriptSendType is ticked.
#include <vector>

#include "core/base/Text.h"
#include "core/script/ScriptLine.h"

namespace kv {

// `line` with its SendTypeText (field 5) replaced by `caption`, when it has a
// non-empty field 5 and its Action does not contain `text_word` (text lines
// are sent by the background method only and keep theirs). Every other line
// is returned unchanged, byte for byte.
//
// Only field 5 changes: the line is split with SplitLine and joined again,
// and a separator the line ended with is kept, so an empty Delay stays empty
// instead of the Note moving into its place.
ScriptLine RewriteSendType(TextView line, TextView caption, TextView text_word);

// RewriteSendType applied to every line.
void RewriteSendTypes(std::vector<ScriptLine>& lines, TextView caption, TextView text_word);

}  // namespace kv
