// Remap triggers: registered at the start, they enable their line's timer.
#include "core/runner/Runner.h"
#include "core/runner/RunnerMessages.h"
#include "core/runner/TickLine.h"

namespace kv {

namespace msg = runner_messages;

void Runner::RegisterRemapKey(int r) {
  LineRunState& state = At(r);
  // Checked by the start: the HotKeyCode is a whole number.
  const auto value =
      static_cast<std::uint32_t>(ParseWholeNumber(FieldAt(state.fields, 3)).value_or(0));
  state.has_remap_hot_keys = true;
  switch (host_.triggers.RegisterRemapHotKey(r, value)) {
    case TriggerStart::Started:
      state.remap_hot_key_id = value;
      return;
    case TriggerStart::Refused:
      host_.ui.ShowMessage(host_.triggers.HotKeyDisplayText(value) + Message(msg::kHotKeyWord) +
                           Message(msg::kHotKeyTaken));
      return;
  }
}

void Runner::RegisterRemapMouse(int r) {
  LineRunState& state = At(r);
  state.remap_mouse_action = Text(FieldAt(state.fields, 2));
  if (mouseHookActive_) return;
  const Text& background = words_.vocabulary.send_type_captions[1];
  Text filter;
  if (FieldAt(state.fields, SendTypeTextField) == background) {
    if (!host_.script.TargetWindowPicked()) {
      host_.ui.ShowMessage(Message(msg::kNoTarget));
      return;
    }
    filter = host_.script.TargetProcessFileName();
  }
  switch (host_.triggers.StartMouseHook(filter)) {
    case TriggerStart::Started:
      mouseHookActive_ = true;
      return;
    case TriggerStart::Refused:
      host_.ui.ShowMessage(Message(msg::kMouseHookFailed));
      return;
  }
}

void Runner::TriggerRemapLine(int i) {
  if (Sequential()) {
    At(i).remap_triggered = true;
    groupLoopsDone_ = false;
    host_.script.SelectLine(i);
  }
  EnableTimer(i);
}

// Value 0 is what every line without a registered hot key holds; it is never
// a pressed combination.
void Runner::RemapHotKeyHandler(std::uint32_t value) {
  if (!running_ || value == 0) return;
  for (int i = 0; i < runLineCount_; ++i) {
    if (At(i).remap_hot_key_id != value) continue;
    TriggerRemapLine(i);
  }
  StopIfTimerFailed();
}

void Runner::RemapMouseHandler(TextView action_text) {
  if (!running_ || action_text.empty()) return;
  for (int i = 0; i < runLineCount_; ++i) {
    if (At(i).remap_mouse_action != action_text) continue;
    TriggerRemapLine(i);
  }
  StopIfTimerFailed();
}

}  // namespace kv
