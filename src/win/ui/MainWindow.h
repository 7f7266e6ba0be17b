#pragma once
// TmainForm1: Korvane's main window, a dialog from the resource script with
// its own window class so that other programs and tests can find it. The
// window is made of feature components (ui/main/): it creates them over the
// shared services, sends every command, notification and timer to the
// component that declared its identifier, and lays out. Every decision is the
// core's: the components read their controls, hand the values over and show
// the result.
#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/Text.h"
#include "core/script/LineVocabulary.h"
#include "core/settings/ScriptOptions.h"
#include "core/settings/SettingsAccess.h"
#include "core/settings/SettingsFileStore.h"
#include "core/settings/SettingsFiles.h"
#include "core/ui/CommandRoutes.h"
#include "core/ui/InterfaceLanguageFiles.h"
#include "win/base/ExceptionBarrier.h"
#include "win/settings/Win32FileStore.h"
#include "win/ui/ActionPages.h"
#include "win/ui/HotKeyEditor.h"
#include "win/ui/RecordControl.h"
#include "win/ui/ScriptListView.h"
#include "win/ui/StartupLoader.h"
#include "win/ui/TargetPicker.h"
#include "win/ui/UnattendedRun.h"
#include "win/ui/Win32MessageBoxes.h"
#include "win/ui/main/ColourDialog.h"
#include "win/ui/main/LanguagePage.h"
#include "win/ui/main/LineEditing.h"
#include "win/ui/main/MainWindowComponent.h"
#include "win/ui/main/PicturesAndColour.h"
#include "win/ui/main/ScriptFolders.h"
#include "win/ui/main/ScriptRunControls.h"
#include "win/ui/main/SendMethodAndOptions.h"

namespace kv::win {

class MainWindow {
 public:
  static constexpr wchar_t kClassName[] = L"TmainForm1";

  // Registers the class and creates the (hidden) window; nullptr on failure.
  // `unattended`: what the command line asked for (null: nothing).
  static std::unique_ptr<MainWindow> Create(HINSTANCE instance,
                                            UnattendedRequest* unattended = nullptr);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  void Show(int showCommand);
  // The components' keys (the line editor's Enter and Esc, the list's
  // shortcuts), the window's shortcuts and the dialog's keyboard navigation;
  // true when the message was taken.
  bool PreTranslateMessage(MSG& message);

 private:
  MainWindow(HINSTANCE instance, UnattendedRequest* unattended);
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void CreateBoxes();
  void CreateSharedServices();
  void CreateComponents();
  // Takes the component and the identifiers it declares; a clash with
  // another component's stops the start (a wiring fault).
  template <typename Component>
  Component& Add(std::unique_ptr<Component> component);
  void OnCommand(int id, int code, HWND control);
  void OnContextMenu(HWND target, POINT at);
  void OnDestroy();
  void OnSize();

  // The script's settings, gathered from and shown by every component.
  ScriptOptions CurrentOptions() const;
  void ShowOptions(const ScriptOptions& options);
  void ApplyStartUpOptions();
  void LockForRun(bool locked);

  void CreateStartupLoader();
  std::function<void(TextView)> QuietLogWriter() const;
  void CompleteStartUp();
  void ShowStatus(TextView text);
  void ShowInformation(TextView text);
  bool AskYesNo(TextView question);
  void Close();
  // Asks for the end: once no nested loop (a modal window, a menu) is open,
  // a run is stopped, the driver library unloaded and the window destroyed.
  void EndProgram();
  void EndWhenNothingIsNested();
  void EndForSession();
  // A start-up failure is shown once the window is up.
  static constexpr UINT kShowStartUpFailureMessage = WM_APP + 1;

  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  Win32FileStore files_;
  Win32AnsiCodePage ansi_;
  SettingsFiles settingsFiles_;
  SettingsAccess settings_;
  SettingsFileStore programSettings_;
  SettingsFileStore scriptConfig_;
  LanguageFiles languages_;
  TextLookup lookup_;
  std::optional<FailureWordingScope> failureWording_;  // over lookup_, which outlives it
  LineVocabulary vocabulary_;
  UnattendedRequest* unattendedRequest_;
  std::unique_ptr<UnattendedRunControl> unattended_;  // before the boxes it may divert
  std::unique_ptr<MessageBoxes> boxes_;
  std::unique_ptr<ActionPages> pages_;
  std::unique_ptr<ScriptListView> list_;
  std::unique_ptr<TargetPicker> target_;
  std::unique_ptr<ColourDialog> colours_;
  std::unique_ptr<MainWindowServices> services_;

  // In the order of creation, which is the order they are asked for
  // messages no identifier routes; destroyed in reverse.
  std::vector<std::unique_ptr<MainWindowComponent>> components_;
  CommandRoutes<MainWindowComponent> commands_;
  CommandRoutes<MainWindowComponent> timers_;
  // The components others talk to, through the events the window wires.
  LanguagePage* language_ = nullptr;
  LineEditing* editing_ = nullptr;
  SendMethodAndOptions* sendMethod_ = nullptr;
  PicturesAndColour* pictures_ = nullptr;
  ScriptRunControls* run_ = nullptr;
  HotKeyEditor* hotKeys_ = nullptr;
  RecordControl* record_ = nullptr;
  ScriptFolders* folders_ = nullptr;

  std::unique_ptr<StartupLoader> startup_;  // after the components whose run it stops and resumes
  HACCEL mainShortcuts_ = nullptr;
  HWND hints_ = nullptr;
  Text productCaption_;  // the caption at creation: the shortcut's name
  Text captionSuffix_;   // " Ver:2012.934 - (n)", set at the first show
  bool shown_ = false;
  std::exception_ptr startUpFailure_;  // shown once the window is up
};

}  // namespace kv::win
