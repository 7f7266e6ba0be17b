#pragma once
// The caption of every message box the program shows.
#include "core/language/TextLookup.h"

namespace kv {

inline constexpr TranslatableText kMessageBoxCaption = {"msgboxcaption_lang", u"提示"};

}  // namespace kv
