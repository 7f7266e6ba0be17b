#pragma once
// TmainForm1: Korvane's main window, a dialog from the resource script with
// its own window class so that other programs and tests can find it. It holds
// the script list, the action pages, the send method choice, the option
// toggles and the run button. Every decision is the core's: the window reads
// its controls, hands the values over and shows the result.
#include <windows.h>

#include <array>
#include <exception>
#include <memory>
#include <optional>

#include "korvane/Win32Handles.h"
#include "base/Text.h"
#include "editing/ActionAdders.h"
#include "editing/CornerPickers.h"
#include "editing/LineEditor.h"
#include "editing/ListCommands.h"
#include "editing/MousePageControls.h"
#include "script/LineVocabulary.h"
#include "settings/ResourceListCommands.h"
#include "settings/ScriptFolderContext.h"
#include "settings/ScriptOptions.h"
#include "settings/SettingsAccess.h"
#include "settings/SettingsFileStore.h"
#include "settings/SettingsFiles.h"
#include "settings/Win32FileStore.h"
#include "ui/ActionPages.h"
#include "ui/HotKeyEditor.h"
#include "ui/InterfaceLanguageFiles.h"
#include "ui/MainRunControl.h"
#include "ui/OptionMenu.h"
#include "ui/PictureTools.h"
#include "ui/RunHotKey.h"
#include "ui/ScriptFolderView.h"
#include "ui/ScriptListView.h"
#include "ui/StartupLoader.h"
#include "ui/SkinLook.h"
#include "ui/TargetPicker.h"
#include "ui/UnattendedRun.h"
#include "ui/Win32MessageBoxes.h"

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
  // Keyboard shortcuts, the line editor's Enter and Esc, and the dialog's
  // keyboard navigation; true when the message was taken.
  bool PreTranslateMessage(MSG& message);

 private:
  MainWindow(HINSTANCE instance, UnattendedRequest* unattended);
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void CreateParts();
  void OnCommand(int id, int code, HWND control);
  bool OnPageCommand(int id, int code);
  void OnContextMenu(HWND target, POINT at);
  void OnSize();
  void Close();
  HWND Item(int id) const;

  // Editing (MainWindowEditing.cpp).
  EditorState ReadEditorState() const;
  void ShowEditorState(const EditorState& state);
  bool RunAdder(int id);
  void RunListCommand(int id);
  void OpenLineEditor();
  void CloseLineEditor(bool commit);
  void OpenScriptEditor();
  bool ScriptChangeRefusedWhileRunning();
  void DropDraggedLine(std::optional<std::size_t> target);
  void EndLineDrag(std::optional<std::size_t> lineUnderEndPoint);
  void OnMouseTypeChanged();
  void ShowMousePageControls(const MousePageControls& controls);
  void OnFloatingCoordinatesClicked();
  void FixKeyIntervalBox();
  void FixDelayBoxes();

  // Options and the send method (MainWindowOptions.cpp).
  void ApplyStartUpOptions();
  void ToggleOption(int menuId);
  void ShowExecutionMode();
  void OnSendTypeClicked(int index);
  std::optional<std::size_t> SelectedSendType() const;
  void SelectSendType(std::optional<std::size_t> index);
  void ShowStatus(TextView text);
  void ShowInformation(TextView text);
  void OnPointerFollowTick();
  void OnTargetMoved(const PickedTarget& target, POINT screen);
  void OnCornerPickerClicked(int id);
  void FillPageLists();
  void OnShapeClicked();
  void ShowShapeColor(COLORREF color);
  void ChooseColorTolerance();
  std::optional<COLORREF> PickColour(COLORREF initial);

  // Script folders, the sound and image lists, start-up and closing
  // (MainWindowScriptFolder.cpp, MainWindowLife.cpp).
  void ExportScript();
  void ImportScript();
  ScriptFolderContext FolderContext(ScriptFolderWindow& window);
  ScriptFolderViewParts FolderViewParts();
  void RunSoundListCommand(int id);
  void RemoveImageListEntry();
  ResourceList ReadResourceList(int comboId) const;
  void ShowResourceList(int comboId, const ResourceList& list);
  ScriptOptions CurrentOptions() const;
  void ShowOptions(const ScriptOptions& options);
  // The "屏蔽" page: the boxes reach the run's keyboard hook at once; the
  // button (sButton15Click) writes them to the script settings.
  void SyncSystemKeys();
  void SaveSystemKeyFilter();
  void ChooseInterfaceLanguage();
  void CreateStartupLoader();
  void ApplyLanguage(int index);
  void OnLanguageChanged();
  void TranslateControls();
  void FillLanguagePage();
  void OnLanguageListClicked();
  void SaveLanguage();

  // Skins (MainWindowSkins.cpp).
  void FillSkinList();
  void ApplySavedSkin();
  bool ApplySkin(TextView name);
  void OnSkinListClicked();
  void CompleteStartUp();
  bool ConfirmClose();
  Text Caption() const;
  // A start-up failure is shown once the window is up.
  static constexpr UINT kShowStartUpFailureMessage = WM_APP + 1;

  // The message boxes and the command line's unattended run
  // (MainWindowUnattended.cpp).
  void CreateBoxesAndUnattendedRun();

  // The run (MainWindowRun.cpp).
  void ShowRunState(bool running);
  void LockForRun(bool locked);
  MainRunParts RunParts();
  ImageSearchSettings SearchSettings() const;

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
  LineVocabulary vocabulary_;
  UnattendedRequest* unattendedRequest_ = nullptr;
  std::unique_ptr<UnattendedRunControl> unattended_;  // before the boxes it may divert
  std::unique_ptr<MessageBoxes> boxes_;
  std::unique_ptr<ActionAdders> adders_;
  std::unique_ptr<ListCommands> listCommands_;
  std::unique_ptr<ActionPages> pages_;
  std::unique_ptr<ScriptListView> list_;
  std::unique_ptr<TargetPicker> target_;
  std::unique_ptr<OptionMenu> options_;
  std::unique_ptr<MainRunControl> run_;   // after all a run reaches, so it goes first
  std::unique_ptr<RunHotKey> runHotKey_;  // HotKeyManager1, after the run it starts
  std::unique_ptr<StartupLoader> startup_;  // after the run it stops and resumes
  LineEditor lineEditor_;
  MousePageControls mouseControls_;
  Menu listMenu_;
  Brush shapeBrush_;
  SkinLook skinLook_;
  HACCEL listShortcuts_ = nullptr;
  HACCEL mainShortcuts_ = nullptr;
  HWND hints_ = nullptr;
  Text currentSendTypeText_;
  Text productCaption_;  // the caption at creation: the shortcut's name
  Text captionSuffix_;   // " Ver:2012.934 - (n)", set at the first show
  bool shown_ = false;
  int languageIndex_ = 0;
  int languageId_ = 2052;  // the ID of the interface language, as export stores it
  ColorTolerance tolerance_;
  std::exception_ptr startUpFailure_;  // shown once the window is up
  std::unique_ptr<ResourceListCommands> soundList_;
  std::unique_ptr<ResourceListCommands> imageList_;
  std::unique_ptr<PictureTools> pictures_;  // after imageList_, which it uses
  std::unique_ptr<HotKeyEditor> hotKeys_;   // btn6, hk1, HotKeyManager2
  COLORREF shapeColor_ = RGB(0, 0, 0);      // Shape1: the colour of a colour line
  std::array<COLORREF, 16> customColours_{};
  static constexpr UINT_PTR kPointerFollowTimerId = 1;  // tmr1
};

}  // namespace kv::win
