#pragma once
// Everything language-dependent that lines are built from and read with, for
// one interface language: keywords, markers, and the item texts of the lists
// whose texts lines carry. Made once at start-up and passed to the builder,
// the kind recognition and the readers, so all of them use the same words.
#include "core/language/TextLookup.h"
#include "core/script/ActionKeywords.h"
#include "core/script/LineMarkers.h"
#include "core/script/MouseActionLists.h"
#include "core/script/SendTypeCaptions.h"

namespace kv {

struct LineVocabulary {
  ActionKeywords keywords;
  LineMarkers markers;
  MouseTypeTexts mouse_types;
  ChangMouseKeyTexts remap_mouse_events;
  SendTypeCaptions send_type_captions;

  // JumpMarker + jump word (▼跳转).
  Text JumpKeyword() const;
  // SubProcMarker + sub-procedure word (●子过程开始).
  Text SubProcKeyword() const;
};

// The vocabulary of the interface language `language_index` (0 = Chinese),
// with its texts translated through `lookup` (missing keys keep Chinese).
LineVocabulary LoadLineVocabulary(int language_index, const TextLookup& lookup);

inline LineVocabulary ChineseLineVocabulary() { return LoadLineVocabulary(0, TextLookup()); }

}  // namespace kv
