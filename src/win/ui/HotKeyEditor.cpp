#include "win/ui/HotKeyEditor.h"

#include <commctrl.h>

#include "core/hooks/HotKeyTexts.h"
#include "core/ui/WindowTexts.h"
#include "win/base/NestedLoops.h"
#include "win/ui/DialogControls.h"
#include "win/ui/HotKeyText.h"
#include "win/ui/WindowTranslation.h"
#include "win/ui/resource.h"

namespace kv::win {

HotKeyEditor::HotKeyEditor(HotKeyEditorParts parts)
    : parts_(std::move(parts)),
      editor_(parts_.programSettings, *this, *this, parts_.lookup),
      captureHotKey_([this](HotKeyValue, std::uint16_t) { parts_.capture(); }),
      recordHotKey_([this](HotKeyValue value, std::uint16_t) { parts_.record(value); }),
      menu_(LoadMenuW(parts_.instance, MAKEINTRESOURCEW(IDR_SET_HOT_KEY_MENU))) {
  TranslateMenu(menu_.get(), MainFormTexts(), parts_.lookup);
}

// The stored values are registered as they are; a refused one says so with
// its text.
void HotKeyEditor::RegisterStartupHotKeys() {
  using namespace hot_key_texts;
  SetTicked(parts_.restoreBox, editor_.RestoreOnStop());
  const HotKeyValue run = editor_.Stored(HotKeyTarget::Run);
  parts_.runHotKey.Register(run);
  parts_.setRunHint(HotKeyHintText(parts_.lookup, Caption(run)));
  const HotKeyValue capture = editor_.Stored(HotKeyTarget::Capture);
  if (!Replace(HotKeyTarget::Capture, capture)) {
    ShowMessage(HotKeyTakenText(parts_.lookup, Caption(capture)));
  }
  parts_.setCaptureHint(HotKeyHintText(parts_.lookup, Caption(capture)));
  const HotKeyValue record = editor_.Stored(HotKeyTarget::Record);
  if (!Replace(HotKeyTarget::Record, record)) {
    ShowMessage(HotKeyTakenText(parts_.lookup, Caption(record)));
  }
}

ComponentRoutes HotKeyEditor::Routes() const {
  return {{OneId(IDC_HOT_KEYS_BUTTON), OneId(IDC_HOT_KEY_EDIT), OneId(IDC_SHOW_ON_STOP),
           OneId(IDM_SET_RUN_SCRIPT_HOTKEY), OneId(IDM_SET_CAPTURE_HOTKEY),
           OneId(IDM_SET_RECORD_HOTKEY)},
          {}};
}

void HotKeyEditor::OnCommand(int id, int code, HWND /*control*/) {
  switch (id) {
    case IDC_HOT_KEYS_BUTTON:
      if (code == BN_CLICKED) editor_.Save(HotKeyValueOfControl(parts_.hotKey));
      return;
    case IDC_HOT_KEY_EDIT:
      if (code == EN_CHANGE) editor_.HotKeyEdited();
      return;
    case IDC_SHOW_ON_STOP:
      if (code == BN_CLICKED) editor_.RestoreBoxClicked(IsTicked(parts_.restoreBox));
      return;
    case IDM_SET_RUN_SCRIPT_HOTKEY:
      editor_.Edit(HotKeyTarget::Run);
      return;
    case IDM_SET_CAPTURE_HOTKEY:
      editor_.Edit(HotKeyTarget::Capture);
      return;
    case IDM_SET_RECORD_HOTKEY:
      editor_.Edit(HotKeyTarget::Record);
      return;
    default:
      return;
  }
}

void HotKeyEditor::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == parts_.button && header.code == BCN_DROPDOWN) ShowMenu();
}

bool HotKeyEditor::RestoreOnStop() const { return IsTicked(parts_.restoreBox); }

// The menu opens below the button, as a drop-down does.
void HotKeyEditor::ShowMenu() {
  RECT area{};
  GetWindowRect(parts_.button, &area);
  ShowPopupMenu(GetSubMenu(menu_.get(), 0), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON,
                area.left, area.bottom, parts_.window);
}

bool HotKeyEditor::Replace(HotKeyTarget target, HotKeyValue value) {
  if (target == HotKeyTarget::Run) return parts_.runHotKey.Replace(value);
  THotKeyManager& manager = target == HotKeyTarget::Capture ? captureHotKey_ : recordHotKey_;
  manager.UnregisterAll();
  return value == 0 || manager.RegisterHotKeyValue(value) != 0;
}

Text HotKeyEditor::Caption(HotKeyValue value) { return HotKeyDisplayText(value); }

void HotKeyEditor::SetButtonCaption(TextView caption) { ShowControlText(parts_.button, caption); }

void HotKeyEditor::LoadHotKey(HotKeyValue value) { ShowHotKeyInControl(parts_.hotKey, value); }

void HotKeyEditor::TickRestoreBox(bool ticked) { SetTicked(parts_.restoreBox, ticked); }

void HotKeyEditor::ShowEditor(bool hotKeyShown, bool restoreBoxShown) {
  ShowControl(parts_.hotKey, hotKeyShown);
  ShowControl(parts_.restoreBox, restoreBoxShown);
  if (hotKeyShown) SetFocus(parts_.hotKey);
}

}  // namespace kv::win
