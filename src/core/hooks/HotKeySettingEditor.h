#pragma once
// The main window's hot key setting: the split button "热键" opens an editor
// for the run hot key (key "key"), the capture hot key (key
// "CaptImageHotkey") or the record hot key (key "RecordHotkey") of section
// "HotKey" of "HotKey.ini"; the button, then
// captioned "保存", saves the combination when the system lets Korvane have
// it. "停止时是否唤出" (IsDisp) is written the moment it is clicked.
#include "core/base/Text.h"
#include "core/hooks/HotKeyValue.h"
#include "core/language/TextLookup.h"
#include "core/platform/SettingsStore.h"

namespace kv {

enum class HotKeyTarget { Run, Capture, Record };

// The hot key managers of the main window.
class HotKeyRegistrar {
 public:
  virtual ~HotKeyRegistrar() = default;
  // Unregisters all of the target's manager, then registers `value` on it;
  // false when the system refused (another program holds it).
  virtual bool Replace(HotKeyTarget target, HotKeyValue value) = 0;
  virtual Text Caption(HotKeyValue value) = 0;
};

// The editor's controls: btn6, hk1 and suiCheckBox1, and the window's boxes.
class HotKeyEditorView {
 public:
  virtual ~HotKeyEditorView() = default;
  virtual void SetButtonCaption(TextView caption) = 0;
  virtual void LoadHotKey(HotKeyValue value) = 0;
  virtual void TickRestoreBox(bool ticked) = 0;
  // Shows or hides hk1 and suiCheckBox1; hk1 takes the focus when shown.
  virtual void ShowEditor(bool hotKeyShown, bool restoreBoxShown) = 0;
  virtual void ShowMessage(TextView text) = 0;
  virtual void ShowStatus(TextView text) = 0;
};

class HotKeySettingEditor {
 public:
  HotKeySettingEditor(SettingsStore& program_settings, HotKeyRegistrar& registrar,
                      HotKeyEditorView& view, const TextLookup& lookup);

  // SetRunScriptHotkeyClick, SetCaptImageHotkeyClick.
  void Edit(HotKeyTarget target);
  // hk1Change.
  void HotKeyEdited() { changed_ = true; }
  // suiCheckBox1Click.
  void RestoreBoxClicked(bool ticked);
  // btn6Click with hk1's value.
  void Save(HotKeyValue value);

  bool Open() const { return open_; }
  HotKeyTarget Target() const { return target_; }
  HotKeyValue Stored(HotKeyTarget target) const;
  bool RestoreOnStop() const;

 private:
  void Refuse(HotKeyValue value);

  SettingsStore& settings_;
  HotKeyRegistrar& registrar_;
  HotKeyEditorView& view_;
  const TextLookup& lookup_;
  HotKeyTarget target_ = HotKeyTarget::Run;
  bool open_ = false;
  bool changed_ = false;  // HotKeyChanged
};

}  // namespace kv
