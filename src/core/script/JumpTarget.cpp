/*
 * Matches a jump to its sub-procedure by text: the target is rebuilt into a start line, and both
 * sides pass through NormaliseJumpText, so end blanks and ASCII case never decide a match.
 */
#include "core/script/JumpTarget.h"

#include "core/script/ScriptLine.h"
#include "core/script/TrimText.h"

namespace kv {

Text NormaliseJumpText(TextView text) { return AsciiUpper(TrimBlanksAndControls(text)); }

Text SubProcLookupText(TextView target, const LineVocabulary& vocabulary) {
  Text lookup = vocabulary.SubProcKeyword();
  lookup += FieldSeparator;
  lookup += target;
  return lookup;
}

bool IsSubProcStartFor(TextView line, TextView target, const LineVocabulary& vocabulary) {
  return NormaliseJumpText(line) == NormaliseJumpText(SubProcLookupText(target, vocabulary));
}

}  // namespace kv
