#pragma once
// The main window's hot keys: the split button "热键" with its menu of the
// hot keys to set, the hot key box and "停止时是否唤出" below it, the
// capture hot key, which performs "截图", the record hot key, which starts
// and stops the recorder, and the hot key step of the
// start-up completion.
#include <windows.h>

#include <functional>

#include "core/hooks/HotKeySettingEditor.h"
#include "korvane/Win32Handles.h"
#include "win/hooks/HotKeyManager.h"
#include "win/ui/RunHotKey.h"
#include "win/ui/main/MainWindowComponent.h"

namespace kv::win {

struct HotKeyEditorParts {
  HINSTANCE instance;
  HWND window;                     // the main window: owns the menu
  HWND button;                     // the split button "热键"
  HWND hotKey;                     // the hot key box
  HWND restoreBox;                 // "停止时是否唤出"
  SettingsStore& programSettings;  // "HotKey.ini"
  RunHotKey& runHotKey;            // the run hot key
  const TextLookup& lookup;
  std::function<void()> capture;            // the capture button's command
  std::function<void(HotKeyValue)> record;  // the record control's command
  std::function<void(TextView)> showMessage;
  std::function<void(TextView)> showStatus;
  // The hints of the run button and the capture button.
  std::function<void(TextView)> setRunHint;
  std::function<void(TextView)> setCaptureHint;
};

class HotKeyEditor final : public MainWindowComponent,
                           private HotKeyRegistrar,
                           private HotKeyEditorView {
 public:
  explicit HotKeyEditor(HotKeyEditorParts parts);
  HotKeyEditor(const HotKeyEditor&) = delete;
  HotKeyEditor& operator=(const HotKeyEditor&) = delete;

  // At the start-up completion: the restore box as stored, the run and
  // capture hot keys from "HotKey.ini", the ready text and the two hints.
  void RegisterStartupHotKeys();
  // The editor's commands and notifications (the split button's drop-down).
  ComponentRoutes Routes() const override;
  void OnCommand(int id, int code, HWND control) override;
  void OnNotify(const NMHDR& header) override;
  // "停止时是否唤出": bring the window back when the run hot key stops a run.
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
  THotKeyManager captureHotKey_;
  THotKeyManager recordHotKey_;
  Menu menu_;
};

}  // namespace kv::win
