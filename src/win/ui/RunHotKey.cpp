/*
 * Registers the run hot key and reacts to its presses. A press runs the run button's command, then
 * minimises or restores the window.
 */
#include "win/ui/RunHotKey.h"

#include "core/hooks/HotKeyTexts.h"
#include "win/ui/HotKeyText.h"

namespace kv::win {

RunHotKey::RunHotKey(RunHotKeyActions actions, const TextLookup& lookup)
    : actions_(std::move(actions)),
      lookup_(lookup),
      manager_([this](HotKeyValue, std::uint16_t) { Pressed(); }) {}

// "已准备,热键:F10(运行/停止)"; a refused hot key says so with its text.
void RunHotKey::Register(HotKeyValue value) {
  const Text caption = HotKeyDisplayText(value);
  // The ready text is shown even when the system refused the key, right after the message about
  // it.
  if (!Replace(value)) actions_.showMessage(hot_key_texts::HotKeyTakenText(lookup_, caption));
  actions_.showStatus(hot_key_texts::HotKeyReadyText(lookup_, caption));
}

bool RunHotKey::Replace(HotKeyValue value) {
  manager_.UnregisterAll();
  // Value 0 counts as success: everything was unregistered and nothing is registered again.
  return value == 0 || manager_.RegisterHotKeyValue(value) != 0;
}

void RunHotKey::Pressed() {
  actions_.runButton();
  // The state is read after the command, so a press that starts a run minimises the window and one
  // that stops it may restore it.
  if (actions_.running()) {
    ShowWindow(actions_.window, SW_MINIMIZE);
  } else if (actions_.restoreOnStop()) {
    ShowWindow(actions_.window, SW_RESTORE);
    SetForegroundWindow(actions_.window);
  }
}

}  // namespace kv::win
