/*
 * Prefixes the jump and sub-procedure words with their markers and assembles a vocabulary; the
 * markers depend only on the language index, every text on the lookup.
 */
#include "core/script/LineVocabulary.h"

namespace kv {

Text LineVocabulary::JumpKeyword() const { return markers.jump + keywords.jump_word; }

Text LineVocabulary::SubProcKeyword() const { return markers.sub_proc + keywords.sub_proc_word; }

LineVocabulary LoadLineVocabulary(int language_index, const TextLookup& lookup) {
  return LineVocabulary{
      LoadActionKeywords(lookup),   MarkersForLanguage(language_index),
      LoadMouseTypeTexts(lookup),   LoadChangMouseKeyTexts(lookup),
      LoadSendTypeCaptions(lookup),
  };
}

}  // namespace kv
