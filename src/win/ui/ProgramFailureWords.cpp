/*
 * Pairs the failure text of `failure` with the translated message box caption, both in `lookup`'s
 * language.
 */
#include "win/ui/ProgramFailureWords.h"

#include "core/script/MessageBoxCaption.h"
#include "core/settings/FailureText.h"

namespace kv::win {

FailureWords ProgramFailureWords(const std::exception_ptr& failure, const TextLookup& lookup) {
  return {FailureText(failure, lookup), Translated(lookup, kMessageBoxCaption)};
}

}  // namespace kv::win
