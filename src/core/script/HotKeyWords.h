#pragma once
// The words around a hot key that both the run (refusing a taken run hot key
// or remap key) and the hot key settings show.
#include "core/language/TextLookup.h"

namespace kv::hot_key_texts {

inline constexpr TranslatableText kHotKeyWord = {"ScriptHotKey_lang", u"热键"};
inline constexpr TranslatableText kHotKeyTaken = {"IsUseing_lang", u"已被占用，请修改。"};

}  // namespace kv::hot_key_texts
