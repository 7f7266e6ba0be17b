#pragma once
// How a jump finds its sub-procedure: by text, not by position. The jump's
// Target is turned into the text of the sub-procedure start line it means,
// and lines are compared with it in a normal form.
#include "core/base/Text.h"
#include "core/script/LineVocabulary.h"

namespace kv {

// The form in which jump texts are compared: blanks and control characters
// removed at both ends (see TrimBlanksAndControls) and ASCII letters
// upper-cased. Every other character, Chinese or otherwise, stays as it is,
// so names differing only in the case of ASCII letters are the same name.
Text NormaliseJumpText(TextView text);

// SubProcMarker + sub-procedure word + "," + target (●子过程开始,[name]):
// the sub-procedure start line that a jump with this Target looks for.
Text SubProcLookupText(TextView target, const LineVocabulary& vocabulary);

// Whether `line` is the sub-procedure start line that a jump to `target`
// starts after: both compared in the normal form.
bool IsSubProcStartFor(TextView line, TextView target, const LineVocabulary& vocabulary);

}  // namespace kv
