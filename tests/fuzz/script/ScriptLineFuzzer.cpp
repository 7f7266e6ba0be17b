// Feeds arbitrary text, read both as UTF-16 and as UTF-8, through everything
// that reads script lines, and checks what must hold for any line at all:
// lines typed or loaded by hand reach the same readers as built ones.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzRequire.h"
#include "core/base/Text.h"
#include "core/script/JumpTarget.h"
#include "core/script/LineBuilder.h"
#include "core/script/LineDelay.h"
#include "core/script/LineFields.h"
#include "core/script/LineKind.h"
#include "core/script/NumberFormat.h"
#include "core/script/SplitLine.h"
#include "core/script/TrimText.h"

namespace kv {
namespace {

// Built once and reused for every input.
const LineBuilder& ChineseBuilder() {
  static const LineBuilder builder(ChineseLineVocabulary());
  return builder;
}

// Any other language: the markers of index 1 and made-up words, some of which
// overlap each other as translations may.
const LineBuilder& OtherBuilder() {
  // Answers six keys and leaves every other key empty. "PD" begins with "P", "EN" with "E" and
  // "KF" with "K", so recognition must not take a word for a longer one that starts with it.
  static const LineBuilder builder(LoadLineVocabulary(1, [](std::string_view key) {
    if (key == "Keyheadstring_lang") return std::optional<Text>(u"K");
    if (key == "KeyPressDownUp_lang") return std::optional<Text>(u"P");
    if (key == "KeyPressDown_lang") return std::optional<Text>(u"PD");
    if (key == "Equal_lang") return std::optional<Text>(u"E");
    if (key == "NotEqual_lang") return std::optional<Text>(u"EN");
    if (key == "ImageString_lang") return std::optional<Text>(u"KF");
    return std::optional<Text>();
  }));
  return builder;
}

// Writing S for FieldSeparator: "aSbS" has two separators and a trailing one, so two fields; "aSb"
// also gives two fields; "" gives none.
void CheckSplit(TextView line, const LineFields& fields) {
  const bool trailing_separator = !line.empty() && line.back() == FieldSeparator;
  const auto separators =
      static_cast<std::size_t>(std::count(line.begin(), line.end(), FieldSeparator));
  Require(fields.size() == separators + (line.empty() || trailing_separator ? 0 : 1),
          "one field per separator, plus a non-empty remainder");
  const Text joined = JoinFields(fields);
  // Joining restores the line, less at most one trailing separator.
  Require(joined == (trailing_separator ? line.substr(0, line.size() - 1) : line),
          "joining the fields gives the line less at most one trailing separator");
  for (const Text& field : fields) {
    Require(field.find(FieldSeparator) == Text::npos, "no field holds a separator");
  }
  // The delay is the last field, and it is empty when the line ends in a separator.
  const TextView delay = DelayText(line);
  Require(delay.find(FieldSeparator) == TextView::npos, "the delay holds no separator");
  if (!line.empty() && !trailing_separator) Require(delay == fields.back(), "delay is last field");
  if (trailing_separator) Require(delay.empty(), "a trailing separator leaves no delay");
}

void CheckNumber(TextView line) {
  // Only lines that read as a delay are checked. Their number must be written in digits, dot and
  // minus only, must read back, and must write the same text a second time.
  const auto delay = ParseDelay(line);
  if (!delay) return;
  const Text written = FormatNumber(*delay);
  Require(
      std::all_of(written.begin(), written.end(),
                  [](char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-'; }),
      "numbers are written as plain decimals");
  const auto reread = ParseNumber(written);
  Require(reread.has_value(), "every written number reads back");
  Require(FormatNumber(*reread) == written, "writing a number is stable");
}

void CheckKind(TextView line, const LineFields& fields, const LineBuilder& builder) {
  const LineVocabulary& vocabulary = builder.Vocabulary();
  const TextView action = FieldAt(fields, ActionField);
  // Recognising the whole line must agree with recognising field 0 alone. The level is second
  // exactly when the first character is the child marker.
  const LineType type = RecogniseLine(line, vocabulary);
  Require(type == RecogniseAction(action, vocabulary), "a line is recognised by field 0");
  Require((type.level == LineLevel::Second) ==
              (!line.empty() && line.front() == vocabulary.markers.child),
          "second level exactly when the line begins with the ChildMarker");
  switch (type.kind) {
    case LineKind::Unknown:
      return;
    // A jump or sub-process start only needs to contain its keyword somewhere in the action.
    case LineKind::Jump:
      Require(action.find(vocabulary.JumpKeyword()) != TextView::npos, "jump keyword present");
      return;
    case LineKind::SubProcStart:
      Require(action.find(vocabulary.SubProcKeyword()) != TextView::npos, "sub keyword present");
      return;
    default:
      break;
  }
  // Every other kind is its exact Action, or the bare keyword of its kind.
  const ActionKeywords& words = vocabulary.keywords;
  // Key, FindImage and PickColor may also be written as their bare keyword; other kinds fall back
  // to Action(type), so for them both tests ask the same thing. A second-level line gets the child
  // marker in front of the bare word.
  Text bare = type.kind == LineKind::Key         ? words.key_word
              : type.kind == LineKind::FindImage ? words.find_image_word
              : type.kind == LineKind::PickColor ? words.pick_color_word
                                                 : builder.Action(type);
  if (type.level == LineLevel::Second) bare.insert(bare.begin(), vocabulary.markers.child);
  Require(builder.Action(type) == action || bare == action,
          "recognised kinds rebuild their Action");
}

void CheckJumpText(TextView text, const LineVocabulary& vocabulary) {
  // Normalising must reach a fixed point in one pass, never lengthen the text, leave no blank or
  // control at either end, and leave no ASCII letters a to z.
  const Text normal = NormaliseJumpText(text);
  Require(NormaliseJumpText(normal) == normal, "normalising is idempotent");
  Require(normal.size() <= text.size(), "normalising never lengthens");
  Require(normal.empty() || (!IsBlankOrControl(normal.front()) && !IsBlankOrControl(normal.back())),
          "no blanks or controls at the ends");
  Require(
      std::none_of(normal.begin(), normal.end(), [](char16_t c) { return c >= u'a' && c <= u'z'; }),
      "no lower-case ASCII letters");
  // The lookup text made from any jump target must be accepted as the start line for that same
  // target.
  Require(IsSubProcStartFor(SubProcLookupText(text, vocabulary), text, vocabulary),
          "a jump finds the start line built from its own target");
}

void CheckAsTextValue(TextView text, const LineBuilder& builder) {
  // Any text at all, used as the value of a text line, gives eight fields. Separators in the value
  // become blanks in field 2, and the line is recognised as text.
  const ScriptLine line = builder.TextLine(text, CommonValues{});
  const LineFields fields = SplitLine(line);
  Require(fields.size() == 8, "a text line always has eight fields");
  Text expected(text);
  std::replace(expected.begin(), expected.end(), FieldSeparator, u' ');
  Require(fields[2] == expected, "the text survives with commas as blanks");
  Require(RecogniseLine(line, builder.Vocabulary()).kind == LineKind::Text, "text line is text");
}

void CheckLine(TextView line) {
  const LineFields fields = SplitLine(line);
  CheckSplit(line, fields);
  CheckNumber(line);
  // Both vocabularies check the same line, so the made-up words are tested on the same input as
  // the Chinese ones.
  for (const LineBuilder* builder : {&ChineseBuilder(), &OtherBuilder()}) {
    CheckKind(line, fields, *builder);
    CheckJumpText(line, builder->Vocabulary());
    CheckAsTextValue(line, *builder);
  }
}

}  // namespace
}  // namespace kv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::Text utf16;
  utf16.reserve(size / 2);
  // Little-endian byte pairs; an odd last byte is dropped.
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    utf16 += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  }
  kv::CheckLine(utf16);
  // The same bytes are read a second time as UTF-8, so each input tests two different lines.
  kv::CheckLine(kv::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
