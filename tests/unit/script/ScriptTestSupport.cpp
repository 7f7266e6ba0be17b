/*
 * Implements the shared script-test helpers. MapLookup turns a map of language keys to UTF-8 texts
 * into a TextLookup, and EnglishLookup and EnglishVocabulary build the English translation on top
 * of it. The PrintTo overloads let GoogleTest show LineLevel and LineType values by name in
 * failure messages, with KindName giving each LineKind its enumerator name.
 */
#include "ScriptTestSupport.h"

#include <utility>

namespace kv {
namespace {

// Each enumerator returns its own name; the final "?" is reached only by a value outside the named
// enumerators, such as an integer cast to LineKind.
const char* KindName(LineKind kind) {
  switch (kind) {
    case LineKind::Unknown:
      return "Unknown";
    case LineKind::Key:
      return "Key";
    case LineKind::Mouse:
      return "Mouse";
    case LineKind::Text:
      return "Text";
    case LineKind::Sound:
      return "Sound";
    case LineKind::FindImage:
      return "FindImage";
    case LineKind::PickColor:
      return "PickColor";
    case LineKind::RemapKey:
      return "RemapKey";
    case LineKind::RemapMouse:
      return "RemapMouse";
    case LineKind::Jump:
      return "Jump";
    case LineKind::SubProcStart:
      return "SubProcStart";
  }
  return "?";
}

}  // namespace

TextLookup MapLookup(std::map<std::string, std::string> texts) {
  // The map is moved into the lambda, so the lookup owns its texts and stays valid after the
  // caller's map is gone. An absent key gives nullopt, meaning no translation. A present key
  // returns its text even when that text is empty.
  return [texts = std::move(texts)](std::string_view key) -> std::optional<Text> {
    // std::string(key) is built because std::map<std::string, ...> with its default comparison
    // cannot search by string_view.
    const auto found = texts.find(std::string(key));
    if (found == texts.end()) return std::nullopt;
    return FromUtf8(found->second);
  };
}

// Keys use the language-file names: keywords end in _lang, and list entries are Control.Items[n]
// with n the item's position in its list.
TextLookup EnglishLookup() {
  return MapLookup({
      {"Keyheadstring_lang", "Key"},
      {"KeyPressDownUp_lang", "Press"},
      {"KeyPressDown_lang", "Down"},
      {"KeyPressUp_lang", "Up"},
      {"Mouseheadstring_lang", "Mouse"},
      {"TextString_lang", "Text"},
      {"HaiHuText_lang", "Content"},
      {"SoundString_lang", "Sound"},
      {"ImageString_lang", "FindImage"},
      {"GetColor_lang", "PickColor"},
      {"Equal_lang", "Equal"},
      {"NotEqual_lang", "NotEqual"},
      {"ChangPressKey_lang", "RemapKey"},
      {"ChangMousePressKey_lang", "RemapMouse"},
      {"AddJumTag_lang", "Jump"},
      {"SetJumTag_lang", "SubStart"},
      {"FootText_lang", "[Script note]"},
      {"ChilProc_lang", "jump target here"},
      {"ChangChilProc_lang", "procedure name here"},
      {"NoString_lang", "None"},
      {"MouseType.Items[0]", "Left click"},
      {"MouseType.Items[1]", "Right click"},
      {"MouseType.Items[2]", "Left double click"},
      {"MouseType.Items[3]", "Right double click"},
      {"MouseType.Items[4]", "Drag"},
      {"MouseType.Items[5]", "Move"},
      {"MouseType.Items[6]", "Left down"},
      {"MouseType.Items[7]", "Left up"},
      {"MouseType.Items[8]", "Right down"},
      {"MouseType.Items[9]", "Right up"},
      {"ChangMouseKey.Items[0]", "Left click"},
      {"ChangMouseKey.Items[1]", "Right click"},
      {"ChangMouseKey.Items[2]", "Wheel up"},
      {"ChangMouseKey.Items[3]", "Wheel down"},
      {"ChangMouseKey.Items[4]", "Wheel click"},
      {"ChangMouseKey.Items[5]", "Move"},
      {"SendType.Items[0]", "Foreground"},
      {"SendType.Items[1]", "Background"},
      {"SendType.Items[2]", "Hardware"},
      {"SendType.Items[3]", "API"},
      {"SendType.Items[4]", "Driver"},
  });
}

// Language index 1 selects the alternative line markers, so English sub-procedure keywords start
// with @ rather than the index-0 mark.
LineVocabulary EnglishVocabulary() { return LoadLineVocabulary(1, EnglishLookup()); }

// Any value other than First prints as Second.
void PrintTo(LineLevel level, std::ostream* out) {
  *out << (level == LineLevel::First ? "First" : "Second");
}

// Prints as {Kind, level Level, press N, condition C}: press is shown as its integer value, and
// any condition other than Equal prints as NotEqual.
void PrintTo(const LineType& type, std::ostream* out) {
  *out << "{" << KindName(type.kind) << ", level ";
  PrintTo(type.level, out);
  *out << ", press " << static_cast<int>(type.press) << ", condition "
       << (type.condition == ConditionForm::Equal ? "Equal" : "NotEqual") << "}";
}

}  // namespace kv
