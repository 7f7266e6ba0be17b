#include "ui/RunHotKey.h"

#include "editing/EditingTexts.h"
#include "runner/RunnerMessages.h"
#include "ui/HotKeyText.h"

namespace kv::win {
namespace {

constexpr TranslatableText kReady = {"Isready_lang", u"已准备"};
constexpr TranslatableText kRunWord = {"BtnRun_lang", u"运行"};
constexpr TranslatableText kStopWord = {"Btnstop_lang", u"停止"};

}  // namespace

RunHotKey::RunHotKey(RunHotKeyActions actions, const TextLookup& lookup)
    : actions_(std::move(actions)),
      lookup_(lookup),
      manager_([this](HotKeyValue, std::uint16_t) { Pressed(); }) {}

// "已准备,热键:F10(运行/停止)"; a refused hot key says so with its text.
void RunHotKey::Register(HotKeyValue value) {
  using editing_texts::Translate;
  const Text caption = HotKeyDisplayText(value);
  const Text hotKeyWord = Translate(lookup_, runner_messages::kHotKeyWord);
  manager_.UnregisterAll();
  if (value != 0 && manager_.RegisterHotKeyValue(value) == 0) {
    actions_.showMessage(caption + hotKeyWord + Translate(lookup_, runner_messages::kHotKeyTaken));
  }
  actions_.showStatus(Translate(lookup_, kReady) + u"," + hotKeyWord + u":" + caption + u"(" +
                      Translate(lookup_, kRunWord) + u"/" + Translate(lookup_, kStopWord) + u")");
}

void RunHotKey::Pressed() {
  actions_.runButton();
  if (actions_.running()) {
    ShowWindow(actions_.window, SW_MINIMIZE);
  } else if (actions_.restoreOnStop()) {
    ShowWindow(actions_.window, SW_RESTORE);
    SetForegroundWindow(actions_.window);
  }
}

}  // namespace kv::win
