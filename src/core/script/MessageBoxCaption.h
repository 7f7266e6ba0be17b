#pragma once
// The caption of every message box the program shows.
#include "script/TextLookup.h"

namespace kv {

inline constexpr TranslatableText kMessageBoxCaption = {"msgboxcaption_lang", u"提示"};

}  // namespace kv
