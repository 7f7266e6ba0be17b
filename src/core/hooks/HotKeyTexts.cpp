#include "hooks/HotKeyTexts.h"

namespace kv::hot_key_texts {
namespace {

Text Word(const TextLookup& lookup, const TranslatableText& text) {
  return TranslatedOr(lookup, text.key, text.chinese);
}

}  // namespace

Text HotKeyTakenText(const TextLookup& lookup, TextView caption) {
  return Text(caption) + Word(lookup, kHotKeyWord) + Word(lookup, kHotKeyTaken);
}

Text HotKeyReadyText(const TextLookup& lookup, TextView caption) {
  return Word(lookup, kReady) + u"," + Word(lookup, kHotKeyWord) + u":" + Text(caption) + u"(" +
         Word(lookup, kRunWord) + u"/" + Word(lookup, kStopWord) + u")";
}

Text HotKeyNotSetText(const TextLookup& lookup) {
  return Word(lookup, kNotSet) + Word(lookup, kHotKeyWord);
}

Text HotKeyHintText(const TextLookup& lookup, TextView caption) {
  return Word(lookup, kHotKeyWord) + u"(" + Text(caption) + u")";
}

}  // namespace kv::hot_key_texts
