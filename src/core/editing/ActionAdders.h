#pragma once
// The add buttons of the action pages and the jump and sub-procedure commands
// of the list's menu. Each adder checks the send method and its page, builds
// the line in the form the boxes ask for, inserts it below the selected line,
// steps the delay box and, for mouse, colour and find-image lines, shows the
// kind's one-time explanation. A refused add shows its reason and changes
// nothing.
#include <optional>

#include "core/base/Text.h"
#include "core/editing/EditorInputs.h"
#include "core/editing/InfoPrompt.h"
#include "core/language/TextLookup.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/SettingsStore.h"
#include "core/script/LineBuilder.h"

namespace kv {

class ActionAdders {
 public:
  // `lookup` translates the messages; `program_settings` is "HotKey.ini".
  ActionAdders(LineBuilder builder, TextLookup lookup, MessageBoxes& boxes,
               SettingsStore& program_settings);

  // sButton2, sButton1, suiButton1, sButton4, sButton11: need a send method.
  bool AddKeyLine(EditorState& state, const KeyPage& page);
  bool AddMouseLine(EditorState& state, const MousePage& page);
  bool AddTextLine(EditorState& state, const TextPage& page);
  bool AddColorLine(EditorState& state, const ColorPage& page);
  bool AddFindImageLine(EditorState& state, const FindImagePage& page);
  // sButton7 and sButton14: no send method needed.
  bool AddSoundLine(EditorState& state, const SoundPage& page);
  bool AddRemapKeyLine(EditorState& state, const RemapKeyPage& page);
  // sButton13: needs a send method; always first level.
  bool AddRemapMouseLine(EditorState& state, const RemapMousePage& page);

  // N9 (first level) and N19 (second level): a jump with the placeholder
  // target. N20: a sub-procedure start with the placeholder name. Neither
  // steps the delay box.
  void AddJumpLine(ScriptList& list, LineLevel level) const;
  void AddSubProcStartLine(ScriptList& list) const;

 private:
  // The values of the boxes and the selected method's caption, or nullopt
  // (after saying so) when a method is needed and none is selected.
  std::optional<CommonValues> ValuesWithSendType(const EditorState& state);
  void Refuse(const TranslatableText& message);
  // Inserts the line and steps SleepTime.
  static void Commit(EditorState& state, ScriptLine line);
  void Explain(InfoPromptKind kind);

  LineBuilder builder_;
  TextLookup lookup_;
  MessageBoxes& boxes_;
  SettingsStore& programSettings_;
};

// The common values of a line from the boxes: the loop count, the delay as
// the SleepTime box holds it, the level from TwoLevlTime and `send_type_text`.
CommonValues ValuesFromBoxes(const CommonBoxes& boxes, TextView send_type_text);

}  // namespace kv
