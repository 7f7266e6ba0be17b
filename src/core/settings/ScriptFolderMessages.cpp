#include "settings/ScriptFolderMessages.h"

namespace kv {

Text Translated(const TextLookup& lookup, const TranslatableText& text) {
  return TranslatedOr(lookup, text.key, text.chinese);
}

Text ScriptGroupCaption(const TextLookup& lookup, bool sequential) {
  return Translated(lookup, sequential ? kSequentialCaption : kConcurrentCaption);
}

}  // namespace kv
