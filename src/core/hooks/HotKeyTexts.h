#pragma once
// The texts that carry a hot key's display text: the refusal of a
// combination another program holds and the status bar's ready text.
#include "core/base/Text.h"
#include "core/language/TextLookup.h"
#include "core/script/HotKeyWords.h"

namespace kv::hot_key_texts {

inline constexpr TranslatableText kNotSet = {"NotConfig_lang", u"没有设置"};
inline constexpr TranslatableText kReady = {"Isready_lang", u"已准备"};
inline constexpr TranslatableText kRunWord = {"BtnRun_lang", u"运行"};
inline constexpr TranslatableText kStopWord = {"Btnstop_lang", u"停止"};
inline constexpr TranslatableText kSaveCaption = {"SaveScript_lang", u"保存"};
inline constexpr TranslatableText kHotKeyCaption = {"TmainForm1.btn6.Caption", u"热键"};

// "Ctrl+F10热键已被占用，请修改。"
Text HotKeyTakenText(const TextLookup& lookup, TextView caption);
// "已准备,热键:F10(运行/停止)"
Text HotKeyReadyText(const TextLookup& lookup, TextView caption);
// "没有设置热键"
Text HotKeyNotSetText(const TextLookup& lookup);
// "热键(F10)": the hint of a button that a hot key also presses.
Text HotKeyHintText(const TextLookup& lookup, TextView caption);

}  // namespace kv::hot_key_texts
