/*
 * Turns the action pages' inputs into script lines and inserts them below the selection. Most
 * adders first call ValuesWithSendType, which refuses through a translated information box when no
 * valid send method is selected. Each adder then checks its own page, and only after every check
 * passes does Commit insert the line and step the SleepTime box, so a refused add leaves the list
 * and the boxes untouched. Mouse, colour and find-image adds end with Explain, which shows that
 * kind's prompt using the program settings store.
 */
#include "core/editing/ActionAdders.h"

#include <utility>

#include "core/editing/DelayBox.h"
#include "core/editing/EditingTexts.h"
#include "core/editing/KeyListEntry.h"
#include "core/script/ColorValue.h"
#include "core/script/TrimText.h"

namespace kv {
namespace {

// Text made only of blanks and control characters counts as empty, so a name or text of spaces is
// refused just like an empty one.
bool IsBlank(TextView text) { return TrimBlanksAndControls(text).empty(); }

}  // namespace

CommonValues ValuesFromBoxes(const CommonBoxes& boxes, TextView send_type_text) {
  CommonValues values;
  values.loop_count = boxes.loop_count;
  values.delay = SleepTimeBoxValue(boxes.sleep_time);
  values.level = boxes.two_level ? LineLevel::Second : LineLevel::First;
  values.send_type_text = Text(send_type_text);
  return values;
}

ActionAdders::ActionAdders(LineBuilder builder, TextLookup lookup, MessageBoxes& boxes,
                           SettingsStore& program_settings)
    : builder_(std::move(builder)),
      lookup_(std::move(lookup)),
      boxes_(boxes),
      programSettings_(program_settings) {}

std::optional<CommonValues> ActionAdders::ValuesWithSendType(const EditorState& state) {
  const SendTypeCaptions& captions = builder_.Vocabulary().send_type_captions;
  // The selected index must also lie inside the vocabulary's captions; an index past the end is
  // refused like no selection rather than read out of range.
  if (!state.send_type || *state.send_type >= captions.size()) {
    Refuse(editing_texts::kNoSendType);
    return std::nullopt;
  }
  return ValuesFromBoxes(state.boxes, captions[*state.send_type]);
}

void ActionAdders::Refuse(const TranslatableText& message) {
  boxes_.ShowInformation(Translated(lookup_, editing_texts::kCaption),
                         Translated(lookup_, message));
}

// Insertion comes before the delay is stepped, so the inserted line keeps the delay it was built
// with and only the next line gets the stepped value.
void ActionAdders::Commit(EditorState& state, ScriptLine line) {
  InsertAtInsertionPoint(state.list, std::move(line));
  state.boxes.sleep_time = SteppedSleepTime(state.boxes.sleep_time, state.boxes.step);
}

void ActionAdders::Explain(InfoPromptKind kind) {
  ShowInfoPrompt(kind, lookup_, boxes_, programSettings_);
}

bool ActionAdders::AddKeyLine(EditorState& state, const KeyPage& page) {
  const auto values = ValuesWithSendType(state);
  if (!values) return false;
  const auto key = ParseKeyListEntry(page.key_entry);
  if (!key) {
    Refuse(editing_texts::kBadKeyEntry);
    return false;
  }
  Commit(state, builder_.KeyLine(page.press, page.modifier, key->name, key->code, *values));
  return true;
}

bool ActionAdders::AddMouseLine(EditorState& state, const MousePage& page) {
  const auto values = ValuesWithSendType(state);
  if (!values) return false;
  if (!page.action) {
    Refuse(editing_texts::kNoMouseType);
    return false;
  }
  // A drag takes its start point from from_x and from_y and ignores the floating option; other
  // actions become a floating line, built without x and y, when floating is set.
  if (*page.action == MouseTypeItem::Drag) {
    Commit(state, builder_.DragLine(page.from_x, page.from_y, page.x, page.y, *values));
  } else if (page.floating) {
    Commit(state, builder_.FloatingMouseLine(*page.action, *values));
  } else {
    Commit(state, builder_.MouseLine(*page.action, page.x, page.y, *values));
  }
  // The prompt is only reached after a successful Commit, so a refused mouse add shows its reason
  // but no explanation.
  Explain(InfoPromptKind::MouseClick);
  return true;
}

bool ActionAdders::AddTextLine(EditorState& state, const TextPage& page) {
  const auto values = ValuesWithSendType(state);
  if (!values) return false;
  if (IsBlank(page.text)) {
    Refuse(editing_texts::kNoText);
    return false;
  }
  Commit(state, builder_.TextLine(page.text, *values));
  return true;
}

bool ActionAdders::AddColorLine(EditorState& state, const ColorPage& page) {
  const auto values = ValuesWithSendType(state);
  if (!values) return false;
  const Text color = FormatColorValue(page.red, page.green, page.blue);
  Commit(state, builder_.PickColorLine(page.condition, color, page.x, page.y, *values));
  Explain(InfoPromptKind::Color);
  return true;
}

bool ActionAdders::AddFindImageLine(EditorState& state, const FindImagePage& page) {
  const auto values = ValuesWithSendType(state);
  if (!values) return false;
  if (IsBlank(page.image_name)) {
    Refuse(editing_texts::kNoImage);
    return false;
  }
  Commit(state, builder_.FindImageLine(page.condition, page.image_name, page.area, *values));
  Explain(InfoPromptKind::Imge);
  return true;
}

bool ActionAdders::AddSoundLine(EditorState& state, const SoundPage& page) {
  // Sound and remap-key lines never ask for a send method and pass an empty caption, so they are
  // added even when no method is selected.
  Commit(state, builder_.SoundLine(page.sound_name, ValuesFromBoxes(state.boxes, {})));
  return true;
}

bool ActionAdders::AddRemapKeyLine(EditorState& state, const RemapKeyPage& page) {
  Commit(state, builder_.RemapKeyLine(page.hot_key_text, page.hot_key_code,
                                      ValuesFromBoxes(state.boxes, {})));
  return true;
}

bool ActionAdders::AddRemapMouseLine(EditorState& state, const RemapMousePage& page) {
  const auto values = ValuesWithSendType(state);
  // The send method is checked before the event, so with neither chosen only the missing method is
  // reported.
  if (!values) return false;
  // A remap line with no mouse event could never be triggered.
  if (!page.event) {
    Refuse(editing_texts::kNoMouseType);
    return false;
  }
  Commit(state, builder_.RemapMouseLine(*page.event, *values));
  return true;
}

// Jump and sub-procedure lines bypass Commit, so they leave the delay box and the send method
// alone and never refuse.
void ActionAdders::AddJumpLine(ScriptList& list, LineLevel level) const {
  InsertAtInsertionPoint(list, builder_.JumpLine(level));
}

void ActionAdders::AddSubProcStartLine(ScriptList& list) const {
  InsertAtInsertionPoint(list, builder_.SubProcStartLine());
}

}  // namespace kv
