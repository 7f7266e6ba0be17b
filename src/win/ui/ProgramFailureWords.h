#pragma once
// The program's wording of a failure caught at a window's edge: the settings'
// failure text under the common message box caption.
#include <exception>

#include "base/ExceptionBarrier.h"

namespace kv::win {

FailureWords ProgramFailureWords(const std::exception_ptr& failure, const TextLookup& lookup);

}  // namespace kv::win
