#pragma once
// Which method sends a line: the one whose caption the line recorded.
#include <span>

#include "core/base/Text.h"
#include "core/input/SendTypes.h"

namespace kv {

// Compares the line's SendTypeText (field 5) exactly with the current SendType
// captions in order and gives the method of the last caption it equals. A line
// with fewer than six fields, or whose field 5 equals no caption (empty, or a
// caption of another interface language), is sent by Foreground.
//
// Lines that have no method at all (jump lines, and sub-procedure starts in
// sequential mode) are recognised by the runner before it asks.
SendMethod MethodOfLine(std::span<const Text> fields, std::span<const Text> sendTypeCaptions);

}  // namespace kv
