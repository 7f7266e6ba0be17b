/*
 * Builds each kind of line from a LineVocabulary kept for the builder's lifetime. Action makes
 * field 0 from the keywords and markers, Join appends fields behind single separators, and
 * JoinAction adds the note and delay that close every action line. The public builders only choose
 * the LineType and fill fields in a fixed layout that keeps loop count at field 4 and send method
 * at field 5, which the readers expect.
 */
#include "core/script/LineBuilder.h"

#include <algorithm>
#include <utility>

#include "core/script/NumberFormat.h"

namespace kv {
namespace {

// Targets and sub-procedure names are written as "[name]"; an empty name gives "[]".
Text Bracketed(TextView name) { return u"[" + Text(name) + u"]"; }

// A comma left in the text would split it into extra fields when the line is read back: "a,b"
// becomes "a b".
Text CommasToBlanks(TextView text) {
  Text out(text);
  std::replace(out.begin(), out.end(), FieldSeparator, u' ');
  return out;
}

// Press stays Normal and condition Equal; the Key, FindImage and PickColor builders overwrite them
// after this call.
LineType TypeOf(LineKind kind, LineLevel level) {
  LineType type;
  type.kind = kind;
  type.level = level;
  return type;
}

}  // namespace

// Every line this builder writes uses these words, so a builder made for one language writes only
// that language's keywords.
LineBuilder::LineBuilder(LineVocabulary vocabulary) : vocabulary_(std::move(vocabulary)) {}

// Key lines get the key word plus a press word, find-image and pick-colour lines their keyword
// plus the equal or not-equal word, always spelled out, so recognition never has to fall back on
// its bare-keyword defaults.
Text LineBuilder::Action(const LineType& type) const {
  const ActionKeywords& words = vocabulary_.keywords;
  const auto condition = [&](const Text& keyword) {
    return keyword +
           (type.condition == ConditionForm::Equal ? words.equal_word : words.not_equal_word);
  };
  // Normal falls out of the switch and writes the press-and-release word rather than leaving the
  // key word bare, though recognition reads both as Normal.
  const auto press = [&] {
    switch (type.press) {
      case PressType::Down:
        return words.press_down;
      case PressType::Up:
        return words.press_up;
      case PressType::Normal:
        break;
    }
    return words.press_down_up;
  };
  Text keyword;
  switch (type.kind) {
    // Returns before the ChildMarker step, so an Unknown type gives an empty Action even at second
    // level.
    case LineKind::Unknown:
      return Text();
    case LineKind::Key:
      keyword = words.key_word + press();
      break;
    case LineKind::Mouse:
      keyword = words.mouse_word;
      break;
    case LineKind::Text:
      keyword = words.text_word;
      break;
    case LineKind::Sound:
      keyword = words.sound_word;
      break;
    case LineKind::FindImage:
      keyword = condition(words.find_image_word);
      break;
    case LineKind::PickColor:
      keyword = condition(words.pick_color_word);
      break;
    case LineKind::RemapKey:
      keyword = words.remap_key_word;
      break;
    case LineKind::RemapMouse:
      keyword = words.remap_mouse_word;
      break;
    case LineKind::Jump:
      keyword = vocabulary_.JumpKeyword();
      break;
    case LineKind::SubProcStart:
      keyword = vocabulary_.SubProcKeyword();
      break;
  }
  // With the Chinese markers a second-level key-down Action reads ┖按键按下.
  if (type.level == LineLevel::Second) keyword.insert(keyword.begin(), vocabulary_.markers.child);
  return keyword;
}

// The Action comes first, then each field behind one separator, with none trailing; a jump to
// "[x]" gives ▼跳转,[x].
ScriptLine LineBuilder::Join(const LineType& type, std::initializer_list<TextView> fields) const {
  ScriptLine line = Action(type);
  for (const TextView field : fields) {
    line += FieldSeparator;
    line += field;
  }
  return line;
}

// Action lines end with the note and the delay.
ScriptLine LineBuilder::JoinAction(const LineType& type, std::initializer_list<TextView> fields,
                                   const CommonValues& values) const {
  // Appending note and delay last keeps Delay the final field, which DelayText finds after the
  // last separator. The note is always the default note, since CommonValues carries none.
  ScriptLine line = Join(type, fields);
  line += FieldSeparator;
  line += vocabulary_.keywords.default_note;
  line += FieldSeparator;
  line += FormatNumber(values.delay);
  return line;
}

// Fields: 0 Action, 1 modifier, 2 key name, 3 key code, 4 loop count, 5 send method, 6 note, 7
// delay.
ScriptLine LineBuilder::KeyLine(PressType press, TextView modifier, TextView key_name, int key_code,
                                const CommonValues& values) const {
  LineType type = TypeOf(LineKind::Key, values.level);
  type.press = press;
  // With no key chosen, the no-key word fills the name and "0" the code, whatever `key_code`
  // holds.
  const bool no_key = key_name.empty();
  return JoinAction(type,
                    {modifier, no_key ? TextView(vocabulary_.keywords.no_key_word) : key_name,
                     no_key ? Text(u"0") : FormatNumber(key_code), FormatNumber(values.loop_count),
                     values.send_type_text},
                    values);
}

// The item text in field 1 is the active language's, so a line read under another language's texts
// finds no item.
ScriptLine LineBuilder::MouseLine(MouseTypeItem action, int x, int y,
                                  const CommonValues& values) const {
  return JoinAction(TypeOf(LineKind::Mouse, values.level),
                    {TextOf(vocabulary_.mouse_types, action), FormatNumber(x), FormatNumber(y),
                     FormatNumber(values.loop_count), values.send_type_text},
                    values);
}

// The -1 pair is the run-time "where the pointer is" form the header describes.
ScriptLine LineBuilder::FloatingMouseLine(MouseTypeItem action, const CommonValues& values) const {
  return MouseLine(action, -1, -1, values);
}

// Pick-up point in fields 2 and 3, loop count and send method keep 4 and 5, and the drop point
// follows in 6 and 7, giving ten fields with note and delay.
ScriptLine LineBuilder::DragLine(int from_x, int from_y, int to_x, int to_y,
                                 const CommonValues& values) const {
  return JoinAction(TypeOf(LineKind::Mouse, values.level),
                    {TextOf(vocabulary_.mouse_types, MouseTypeItem::Drag), FormatNumber(from_x),
                     FormatNumber(from_y), FormatNumber(values.loop_count), values.send_type_text,
                     FormatNumber(to_x), FormatNumber(to_y)},
                    values);
}

// Field 1 is the fixed label and field 2 the text; the empty field 3 holds loop count at field 4.
ScriptLine LineBuilder::TextLine(TextView text, const CommonValues& values) const {
  return JoinAction(TypeOf(LineKind::Text, values.level),
                    {vocabulary_.keywords.text_label, CommasToBlanks(text), TextView(),
                     FormatNumber(values.loop_count), values.send_type_text},
                    values);
}

// The two "0" fields and the empty send method keep this line the same length as a mouse line.
ScriptLine LineBuilder::SoundLine(TextView sound_name, const CommonValues& values) const {
  return JoinAction(TypeOf(LineKind::Sound, values.level),
                    {sound_name, u"0", u"0", FormatNumber(values.loop_count), TextView()}, values);
}

// Like a drag line, the area is split: left and top in fields 2 and 3, right and bottom in 6 and
// 7.
ScriptLine LineBuilder::FindImageLine(ConditionForm condition, TextView image_name,
                                      const FindImageArea& area, const CommonValues& values) const {
  LineType type = TypeOf(LineKind::FindImage, values.level);
  type.condition = condition;
  return JoinAction(
      type,
      {image_name, FormatNumber(area.left), FormatNumber(area.top), FormatNumber(values.loop_count),
       values.send_type_text, FormatNumber(area.right), FormatNumber(area.bottom)},
      values);
}

ScriptLine LineBuilder::PickColorLine(ConditionForm condition, TextView color_value, int x, int y,
                                      const CommonValues& values) const {
  LineType type = TypeOf(LineKind::PickColor, values.level);
  type.condition = condition;
  // A second-level colour line waits until its condition holds, which only an
  // endless loop count lets it do.
  const int loop_count = values.level == LineLevel::Second ? 0 : values.loop_count;
  return JoinAction(type,
                    {color_value, FormatNumber(x), FormatNumber(y), FormatNumber(loop_count),
                     values.send_type_text},
                    values);
}

// Level is First whatever `values.level` says; field 1 is empty, hot key text and code fill fields
// 2 and 3, and loop count is the fixed "1".
ScriptLine LineBuilder::RemapKeyLine(TextView hot_key_text, int hot_key_code,
                                     const CommonValues& values) const {
  return JoinAction(TypeOf(LineKind::RemapKey, LineLevel::First),
                    {TextView(), hot_key_text, FormatNumber(hot_key_code), u"1", TextView()},
                    values);
}

// The event text sits in field 2 beside a fixed "0" code; unlike remap-key lines, the send method
// comes from `values`.
ScriptLine LineBuilder::RemapMouseLine(ChangMouseKeyItem event, const CommonValues& values) const {
  return JoinAction(TypeOf(LineKind::RemapMouse, LineLevel::First),
                    {TextView(), TextOf(vocabulary_.remap_mouse_events, event), u"0", u"1",
                     values.send_type_text},
                    values);
}

// Gives ▼跳转,[这里指向子过程名] with the Chinese vocabulary.
ScriptLine LineBuilder::JumpLine(LineLevel level) const {
  return JumpLine(vocabulary_.keywords.jump_target_placeholder, level);
}

// Level follows the caller, so a jump may be second level, unlike a sub-procedure start.
ScriptLine LineBuilder::JumpLine(TextView target_name, LineLevel level) const {
  return Join(TypeOf(LineKind::Jump, level), {Bracketed(target_name)});
}

ScriptLine LineBuilder::SubProcStartLine() const {
  return SubProcStartLine(vocabulary_.keywords.sub_proc_name_placeholder);
}

// A jump built with the same name carries the same "[name]", so SubProcLookupText on its target
// rebuilds exactly this line.
ScriptLine LineBuilder::SubProcStartLine(TextView proc_name) const {
  return Join(TypeOf(LineKind::SubProcStart, LineLevel::First), {Bracketed(proc_name)});
}

}  // namespace kv
