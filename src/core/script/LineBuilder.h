#pragma once
// Builds the text of every kind of line, exactly as the list editor adds it.
// Fields are joined with single separators in their fixed order; numbers are
// written with FormatNumber; no field is trimmed, quoted or escaped.
#include <initializer_list>

#include "core/base/Text.h"
#include "core/script/LineKind.h"
#include "core/script/LineLevel.h"
#include "core/script/LineVocabulary.h"
#include "core/script/MouseActionLists.h"
#include "core/script/ScriptLine.h"

namespace kv {

// The values every action line takes from the editor's common boxes and from
// the send method choice. Kinds that fix one of them ignore it (see below).
struct CommonValues {
  int loop_count = 1;                  // 0 = endlessly
  double delay = 0.01;                 // seconds
  LineLevel level = LineLevel::First;  // second level: the ChildMarker in front
  Text send_type_text;                 // caption of the selected send method
};

// The search area of a find-image line, in the order the editor takes it.
// Any coordinate of -1 means the whole screen (or target window).
struct FindImageArea {
  int left = -1;
  int top = -1;
  int right = -1;
  int bottom = -1;
};

class LineBuilder {
 public:
  explicit LineBuilder(LineVocabulary vocabulary);

  // The Action (field 0) of a line of this type, ChildMarker included for
  // second-level lines. Empty for LineKind::Unknown.
  Text Action(const LineType& type) const;

  // An empty `key_name` means no key chosen: the no-key word and "0" are
  // written instead of the name and `key_code`. `modifier` is "", "Ctrl",
  // "Alt" or "Shift".
  ScriptLine KeyLine(PressType press, TextView modifier, TextView key_name, int key_code,
                     const CommonValues& values) const;
  // Every MouseType item but Drag, which has its own form (DragLine).
  ScriptLine MouseLine(MouseTypeItem action, int x, int y, const CommonValues& values) const;
  // X and Y "-1": the action happens where the pointer is at run time.
  ScriptLine FloatingMouseLine(MouseTypeItem action, const CommonValues& values) const;
  // The only ten-field mouse line: pick-up point in fields 2 and 3, drop point
  // in fields 6 and 7.
  ScriptLine DragLine(int from_x, int from_y, int to_x, int to_y, const CommonValues& values) const;
  // Every comma of `text` becomes one blank; nothing else changes.
  ScriptLine TextLine(TextView text, const CommonValues& values) const;
  // Sound lines carry no send method (field 5 empty).
  ScriptLine SoundLine(TextView sound_name, const CommonValues& values) const;
  ScriptLine FindImageLine(ConditionForm condition, TextView image_name, const FindImageArea& area,
                           const CommonValues& values) const;
  // `color_value` as FormatColorValue writes it. Second-level lines always
  // carry loop count 0, whatever `values` says.
  ScriptLine PickColorLine(ConditionForm condition, TextView color_value, int x, int y,
                           const CommonValues& values) const;
  // Always first level, loop count 1 and no send method; only the delay is
  // taken from `values`.
  ScriptLine RemapKeyLine(TextView hot_key_text, int hot_key_code,
                          const CommonValues& values) const;
  // Always first level and loop count 1.
  ScriptLine RemapMouseLine(ChangMouseKeyItem event, const CommonValues& values) const;
  // Target "[name]"; without a name, the placeholder the user then overwrites.
  ScriptLine JumpLine(LineLevel level) const;
  ScriptLine JumpLine(TextView target_name, LineLevel level) const;
  // Always first level: "[name]", or the placeholder.
  ScriptLine SubProcStartLine() const;
  ScriptLine SubProcStartLine(TextView proc_name) const;

  const LineVocabulary& Vocabulary() const { return vocabulary_; }

 private:
  ScriptLine Join(const LineType& type, std::initializer_list<TextView> fields) const;
  ScriptLine JoinAction(const LineType& type, std::initializer_list<TextView> fields,
                        const CommonValues& values) const;

  LineVocabulary vocabulary_;
};

}  // namespace kv
