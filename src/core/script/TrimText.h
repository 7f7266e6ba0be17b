#pragma once
// Trimming as line readers do it: blanks and control characters at both ends.
#include "core/base/Text.h"

namespace kv {

// True for the characters that trimming removes: U+0000 to U+0020 (the C0
// controls and the blank), U+007F and the C1 controls U+0080 to U+009F.
// Other Unicode spaces (U+00A0, U+3000, ...) are kept: they are characters a
// user typed on purpose, and lines compare them as such.
bool IsBlankOrControl(char16_t c);

TextView TrimBlanksAndControls(TextView text);

}  // namespace kv
