/*
 * Joins translated fragments with fixed punctuation around the caller's caption, which is inserted
 * as given and never translated.
 */
#include "core/hooks/HotKeyTexts.h"

namespace kv::hot_key_texts {

Text HotKeyTakenText(const TextLookup& lookup, TextView caption) {
  return Text(caption) + Translated(lookup, kHotKeyWord) + Translated(lookup, kHotKeyTaken);
}

Text HotKeyReadyText(const TextLookup& lookup, TextView caption) {
  // The comma, colon, parentheses and slash are the same in every language; only the words change.
  return Translated(lookup, kReady) + u"," + Translated(lookup, kHotKeyWord) + u":" +
         Text(caption) + u"(" + Translated(lookup, kRunWord) + u"/" +
         Translated(lookup, kStopWord) + u")";
}

Text HotKeyNotSetText(const TextLookup& lookup) {
  return Translated(lookup, kNotSet) + Translated(lookup, kHotKeyWord);
}

Text HotKeyHintText(const TextLookup& lookup, TextView caption) {
  return Translated(lookup, kHotKeyWord) + u"(" + Text(caption) + u")";
}

}  // namespace kv::hot_key_texts
