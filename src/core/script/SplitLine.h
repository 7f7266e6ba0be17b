#pragma once
// The single rule by which every reader splits a line into its fields.
#include "core/base/Text.h"
#include "core/script/LineFields.h"

namespace kv {

// Splits at every FieldSeparator. An empty line has no fields; empty fields at
// the start or in the middle stay ("a,,b" -> a, "", b; ",a" -> "", a), but a
// line ending with a separator has no empty last field ("a,b," -> a, b).
// The line stays Unicode throughout: characters of any script survive.
LineFields SplitLine(TextView line);

}  // namespace kv
