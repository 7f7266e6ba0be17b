#pragma once
// The fields of a line as SplitLine returns them, and the way back to a line.
#include <cstddef>
#include <vector>

#include "core/base/Text.h"

namespace kv {

using LineFields = std::vector<Text>;

// Field positions every reader relies on. The last field is always Delay;
// its position depends on the kind of line.
inline constexpr std::size_t ActionField = 0;
inline constexpr std::size_t LoopCountField = 4;
inline constexpr std::size_t SendTypeTextField = 5;

// The field at `index`, or an empty text when the line is shorter: lines may
// be edited by hand, so readers must not assume a field is there.
TextView FieldAt(const LineFields& fields, std::size_t index);

// The fields joined by single separators, nothing trimmed or escaped.
// JoinFields(SplitLine(line)) is the line, less one trailing separator if it
// had one.
Text JoinFields(const LineFields& fields);

}  // namespace kv
