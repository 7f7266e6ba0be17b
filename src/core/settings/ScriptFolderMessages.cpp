/*
 * Picks the translated group box caption for sequential or concurrent mode.
 */
#include "core/settings/ScriptFolderMessages.h"

namespace kv {

Text ScriptGroupCaption(const TextLookup& lookup, bool sequential) {
  return Translated(lookup, sequential ? kSequentialCaption : kConcurrentCaption);
}

}  // namespace kv
