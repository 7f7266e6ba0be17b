#pragma once
// The program's wording of a failure caught at a window's edge: the settings'
// failure text under the common message box caption, in the language of
// `lookup`.
#include <exception>

#include "core/language/TextLookup.h"
#include "win/base/ExceptionBarrier.h"

namespace kv::win {

FailureWords ProgramFailureWords(const std::exception_ptr& failure, const TextLookup& lookup);

}  // namespace kv::win
