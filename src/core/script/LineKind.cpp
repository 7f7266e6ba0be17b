/*
 * Recognises a line's type from its Action. RecogniseLine cuts field 0, RecogniseAction strips one
 * ChildMarker to get the level, and RecogniseKind tries the keyword tests in a fixed order:
 * contains for jump and sub-procedure, whole-text equality, then keyword prefixes whose remainder
 * must match a known word exactly.
 */
#include "core/script/LineKind.h"

#include <optional>

#include "core/script/ScriptLine.h"

namespace kv {
namespace {

bool Contains(TextView text, TextView part) { return text.find(part) != TextView::npos; }

// The text after `keyword` when `text` starts with it.
std::optional<TextView> RestAfter(TextView text, TextView keyword) {
  if (!text.starts_with(keyword)) return std::nullopt;
  return text.substr(keyword.size());
}

// The remainder is compared whole, so 不等于 never matches 等于; any other remainder gives nullopt and
// the line stays Unknown.
std::optional<ConditionForm> ConditionAfter(TextView action, const Text& keyword,
                                            ConditionForm bare, const ActionKeywords& words) {
  const auto rest = RestAfter(action, keyword);
  if (!rest) return std::nullopt;
  if (rest->empty()) return bare;
  if (*rest == words.equal_word) return ConditionForm::Equal;
  if (*rest == words.not_equal_word) return ConditionForm::NotEqual;
  return std::nullopt;
}

// An unknown press word gives nullopt rather than a guess, so the line stays Unknown.
std::optional<PressType> PressAfter(TextView action, const ActionKeywords& words) {
  const auto rest = RestAfter(action, words.key_word);
  if (!rest) return std::nullopt;
  if (rest->empty() || *rest == words.press_down_up) return PressType::Normal;
  if (*rest == words.press_down) return PressType::Down;
  if (*rest == words.press_up) return PressType::Up;
  return std::nullopt;
}

std::optional<LineKind> KindByEquality(TextView action, const ActionKeywords& words) {
  if (action == words.mouse_word) return LineKind::Mouse;
  if (action == words.text_word) return LineKind::Text;
  if (action == words.sound_word) return LineKind::Sound;
  if (action == words.remap_key_word) return LineKind::RemapKey;
  if (action == words.remap_mouse_word) return LineKind::RemapMouse;
  return std::nullopt;
}

// `action` without its ChildMarker; never empty.
LineType RecogniseKind(TextView action, LineType type, const LineVocabulary& vocabulary) {
  const ActionKeywords& words = vocabulary.keywords;
  // Contains lets text stand before or after the jump keyword, as with a second ChildMarker.
  if (Contains(action, vocabulary.JumpKeyword())) {
    type.kind = LineKind::Jump;
  } else if (Contains(action, vocabulary.SubProcKeyword())) {
    type.kind = LineKind::SubProcStart;
  } else if (const auto kind = KindByEquality(action, words)) {
    type.kind = *kind;
  } else if (const auto form =
                 ConditionAfter(action, words.find_image_word, ConditionForm::Equal, words)) {
    type.kind = LineKind::FindImage;
    type.condition = *form;
  } else if (const auto form =
                 ConditionAfter(action, words.pick_color_word, ConditionForm::NotEqual, words)) {
    type.kind = LineKind::PickColor;
    type.condition = *form;
  } else if (const auto press = PressAfter(action, words)) {
    type.kind = LineKind::Key;
    type.press = *press;
  }
  return type;
}

}  // namespace

LineType RecogniseAction(TextView action, const LineVocabulary& vocabulary) {
  LineType type;
  type.level = LineLevelOf(action, vocabulary.markers);
  // Removes one UTF-16 unit; a second marker stays and defeats every test except the contains
  // tests.
  if (type.level == LineLevel::Second) action.remove_prefix(1);
  // A bare ChildMarker ends here as a second-level Unknown.
  if (action.empty()) return type;
  return RecogniseKind(action, type, vocabulary);
}

LineType RecogniseLine(TextView line, const LineVocabulary& vocabulary) {
  // With no separator, find gives npos and substr takes the whole line.
  return RecogniseAction(line.substr(0, line.find(FieldSeparator)), vocabulary);
}

}  // namespace kv
