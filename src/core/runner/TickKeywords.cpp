#include "core/runner/TickKeywords.h"

#include <utility>

#include "core/script/ScriptLine.h"

namespace kv {

namespace {

Text Prefixed(bool second_level, char16_t marker, const Text& keyword) {
  return second_level ? marker + keyword : keyword;
}

}  // namespace

bool Contains(TextView text, TextView part) {
  return !part.empty() && text.find(part) != TextView::npos;
}

TickKeywords MakeTickKeywords(const LineVocabulary& vocabulary, bool second_level) {
  const ActionKeywords& words = vocabulary.keywords;
  const char16_t child = vocabulary.markers.child;
  return TickKeywords{
      Prefixed(second_level, child, words.key_word),
      Prefixed(second_level, child, words.mouse_word),
      Prefixed(second_level, child, words.text_word),
      Prefixed(second_level, child, words.sound_word),
      Prefixed(second_level, child, words.find_image_word),
      Prefixed(second_level, child, words.pick_color_word),
      Prefixed(second_level, child, vocabulary.JumpKeyword()),
      vocabulary.SubProcKeyword(),
      words.remap_key_word,
      words.remap_mouse_word,
      words.press_down_up,
      words.press_down,
      words.press_up,
      words.equal_word,
      words.not_equal_word,
  };
}

ActionTests TestAction(TextView action, const TickKeywords& k) {
  ActionTests t;
  t.key = Contains(action, k.key);
  t.mouse_point = Contains(action, k.mouse);
  t.mouse_action = action == k.mouse;
  t.text = action == k.text;
  t.sound = action == k.sound;
  const bool image_equal = action == k.find_image + k.equal || action == k.find_image;
  const bool image_not_equal = action == k.find_image + k.not_equal;
  t.find_image = image_equal || image_not_equal;
  t.find_image_equal = image_equal;
  const bool colour_not_equal = action == k.pick_colour + k.not_equal || action == k.pick_colour;
  const bool colour_equal = action == k.pick_colour + k.equal;
  t.pick_colour = colour_equal || colour_not_equal;
  t.pick_colour_equal = colour_equal;
  t.condition = Contains(action, k.find_image) || Contains(action, k.pick_colour);
  t.jump = Contains(action, k.jump);
  t.sub_proc = Contains(action, k.sub_proc);
  t.remap_key = Contains(action, k.remap_key);
  t.remap_mouse = Contains(action, k.remap_mouse);
  return t;
}

bool IsSecondLevelAction(TextView action, const LineVocabulary& vocabulary) {
  return action.find(vocabulary.markers.child) != TextView::npos;
}

TickVocabulary::TickVocabulary(LineVocabulary words)
    : vocabulary(std::move(words)),
      first_level(MakeTickKeywords(vocabulary, false)),
      second_level(MakeTickKeywords(vocabulary, true)),
      jump_keyword(vocabulary.JumpKeyword()) {}

ActionTests TickVocabulary::TestLine(TextView line) const {
  const TextView action = ActionOfLine(line);
  return TestAction(action, Of(IsSecondLevelAction(action, vocabulary)));
}

TextView ActionOfLine(TextView line) { return line.substr(0, line.find(FieldSeparator)); }

}  // namespace kv
