#pragma once
// One line of a script: a single Unicode text of comma-separated fields. The
// list of these lines is the whole script; nothing else describes it.
#include "core/base/Text.h"

namespace kv {

using ScriptLine = Text;

// The one separator between fields. There is no quoting or escaping, so no
// field value can contain it.
inline constexpr char16_t FieldSeparator = u',';

}  // namespace kv
