#pragma once
// What a line is, read from its Action (field 0) with the words of the
// active language.
#include "core/base/Text.h"
#include "core/script/LineLevel.h"
#include "core/script/LineVocabulary.h"
#include "core/script/PressType.h"

namespace kv {

enum class LineKind {
  Unknown,  // field 0 names no kind: the line is not to be run as anything
  Key,
  Mouse,
  Text,
  Sound,
  FindImage,
  PickColor,
  RemapKey,
  RemapMouse,
  Jump,
  SubProcStart,
};


// Whether a find-image or pick-colour line holds when the picture or colour
// is there (Equal) or when it is not (NotEqual).
enum class ConditionForm { Equal, NotEqual };

struct LineType {
  LineKind kind = LineKind::Unknown;
  LineLevel level = LineLevel::First;
  PressType press = PressType::Normal;             // meaningful for Key lines
  ConditionForm condition = ConditionForm::Equal;  // for FindImage, PickColor

  friend bool operator==(const LineType&, const LineType&) = default;
};

// Recognises the kind of a line from its Action. One leading ChildMarker makes
// the line second level and is removed; what remains is then tested:
//   Jump          contains JumpMarker + jump word
//   SubProcStart  contains SubProcMarker + sub-procedure word
//   Mouse, Text, Sound, RemapKey, RemapMouse   equals the keyword
//   FindImage, PickColor   the keyword followed by exactly the equal or the
//                 not-equal word, or the bare keyword (find-image: Equal,
//                 pick-colour: NotEqual, as lines without the word have
//                 always been run)
//   Key           the key word followed by exactly one press word, or the bare
//                 key word (Normal)
// Comparing the whole rest after a keyword, rather than testing prefixes or
// suffixes, is what keeps 不等于 from reading as 等于 in any language.
// A key word followed by any other text (a missing press word is read as
// Normal, an unknown one is not) gives Unknown: guessing a press for a
// damaged key line could leave a key held down. Equality tests come before
// the prefix tests, so a keyword that starts with the key word in some
// translation is still read as its own kind. Anything else gives Unknown: an
// empty Action, a bare ChildMarker, a keyword with other text after it or a
// second ChildMarker in front of it (only the jump and sub-procedure
// keywords, found by "contains", may stand anywhere in the Action).
LineType RecogniseAction(TextView action, const LineVocabulary& vocabulary);

// RecogniseAction on field 0 of `line`; an empty line gives Unknown.
LineType RecogniseLine(TextView line, const LineVocabulary& vocabulary);

}  // namespace kv
