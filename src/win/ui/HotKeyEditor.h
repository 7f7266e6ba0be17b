#pragma once
// The main window's hot keys: the split button "热键" (btn6) with its menu
// SetHotKey, the hot key editor hk1 and "停止时是否唤出" (suiCheckBox1),
// the capture hot key (HotKeyManager2), which performs "截图", the record hot
// key, which starts and stops the recorder, and the hot key step of the
// start-up completion.
#include <windows.h>

#include <functional>

#include "hooks/HotKeyManager.h"
#include "hooks/HotKeySettingEditor.h"
#include "korvane/Win32Handles.h"
#include "ui/RunHotKey.h"

namespace kv::win {

struct HotKeyEditorParts {
  HINSTANCE instance;
  HWND window;                     // the main window: owns the menu
  HWND button;                     // btn6
  HWND hotKey;                     // hk1
  HWND restoreBox;                 // suiCheckBox1
  SettingsStore& programSettings;  // "HotKey.ini"
  RunHotKey& runHotKey;            // HotKeyManager1
  const TextLookup& lookup;
  std::function<void()> capture;            // the capture button's command
  std::function<void(HotKeyValue)> record;  // the record control's command
  std::function<void(TextView)> showMessage;
  std::function<void(TextView)> showStatus;
  // The hints of the run button and the capture button.
  std::function<void(TextView)> setRunHint;
  std::function<void(TextView)> setCaptureHint;
};

class HotKeyEditor final : private HotKeyRegistrar, private HotKeyEditorView {
 public:
  explicit HotKeyEditor(HotKeyEditorParts parts);
  HotKeyEditor(const HotKeyEditor&) = delete;
  HotKeyEditor& operator=(const HotKeyEditor&) = delete;

  // RegisterStartupHotKeys: the box from IsDisp, the run and capture hot
  // keys from "HotKey.ini", the ready text and the two hints.
  void RegisterStartupHotKeys();
  // The editor's commands and notifications; false when not its own.
  bool OnCommand(int id, int code);
  bool OnNotify(const NMHDR& header);
  // suiCheckBox1: bring the window back when the run hot key stops a run.
  bool RestoreOnStop() const;

 private:
  // HotKeyRegistrar.
  bool Replace(HotKeyTarget target, HotKeyValue value) override;
  Text Caption(HotKeyValue value) override;
  // HotKeyEditorView.
  void SetButtonCaption(TextView caption) override;
  void LoadHotKey(HotKeyValue value) override;
  void TickRestoreBox(bool ticked) override;
  void ShowEditor(bool hotKeyShown, bool restoreBoxShown) override;
  void ShowMessage(TextView text) override { parts_.showMessage(text); }
  void ShowStatus(TextView text) override { parts_.showStatus(text); }

  void ShowMenu();

  HotKeyEditorParts parts_;
  HotKeySettingEditor editor_;
  THotKeyManager captureHotKey_;  // HotKeyManager2
  THotKeyManager recordHotKey_;
  Menu menu_;
};

}  // namespace kv::win
