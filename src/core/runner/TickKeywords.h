#pragma once
// The keywords a tick recognises kinds with, in the form for the line's
// level: on second-level lines the key, mouse, text, sound, find-image,
// pick-colour and jump keywords carry the ChildMarker in front; the
// sub-procedure and remap keywords, the press words and the equal words never
// do. The tests are deliberately not all of one form (some "contains", some
// "equals"): scripts written by earlier versions rely on exactly these.
#include "core/base/Text.h"
#include "core/script/LineVocabulary.h"

namespace kv {

struct TickKeywords {
  Text key;
  Text mouse;
  Text text;
  Text sound;
  Text find_image;
  Text pick_colour;
  Text jump;
  Text sub_proc;
  Text remap_key;
  Text remap_mouse;
  Text press_normal;
  Text press_down;
  Text press_up;
  Text equal;
  Text not_equal;
};

TickKeywords MakeTickKeywords(const LineVocabulary& vocabulary, bool second_level);

// What field 0 says about the line, by the tick's tests.
struct ActionTests {
  bool key = false;           // contains the key keyword
  bool mouse_point = false;   // contains the mouse keyword: compute a point
  bool mouse_action = false;  // equals the mouse keyword: press buttons
  bool text = false;          // equals
  bool sound = false;         // equals
  bool find_image = false;    // equals one of the find-image forms
  bool find_image_equal = false;
  bool pick_colour = false;  // equals one of the pick-colour forms
  bool pick_colour_equal = false;
  bool condition = false;    // contains the find-image or pick-colour keyword
  bool jump = false;         // contains the jump keyword of the level
  bool sub_proc = false;     // contains the sub-procedure keyword
  bool remap_key = false;    // contains
  bool remap_mouse = false;  // contains
  bool Remap() const { return remap_key || remap_mouse; }
};

ActionTests TestAction(TextView action, const TickKeywords& keywords);

// Second level exactly when field 0 contains the ChildMarker.
bool IsSecondLevelAction(TextView action, const LineVocabulary& vocabulary);

// Field 0 of a whole line (the text before the first separator).
TextView ActionOfLine(TextView line);

bool Contains(TextView text, TextView part);

// The keyword sets of both levels, made once per run.
struct TickVocabulary {
  explicit TickVocabulary(LineVocabulary words);
  LineVocabulary vocabulary;
  TickKeywords first_level;
  TickKeywords second_level;
  Text jump_keyword;  // JumpMarker + jump word, either level

  const TickKeywords& Of(bool second) const { return second ? second_level : first_level; }
  ActionTests TestLine(TextView line) const;
};

}  // namespace kv
