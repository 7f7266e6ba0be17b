#include "win/ui/MainWindow.h"

#include <commctrl.h>

#include <utility>

#include "core/editing/EditingTexts.h"
#include "core/settings/InterfaceLanguage.h"
#include "core/settings/StartUpSettings.h"
#include "win/base/ExceptionBarrier.h"
#include "win/base/NestedLoops.h"
#include "win/base/ProgramFolder.h"
#include "win/base/WideText.h"
#include "win/base/WindowClass.h"
#include "win/settings/DesktopShortcut.h"
#include "win/settings/SystemLanguage.h"
#include "win/ui/DialogControls.h"
#include "win/ui/HelpWindow.h"
#include "win/ui/Hints.h"
#include "win/ui/ProgramFailureWords.h"
#include "win/ui/QuietLog.h"
#include "win/ui/UpdateOfferWindows.h"
#include "win/ui/main/ScriptFolders.h"
#include "win/ui/main/SkinPage.h"
#include "win/ui/main/SystemKeysPage.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

constexpr TranslatableText kQuitQuestion = {"IsExitApp_lang", u"真的要退出吗？"};
constexpr TranslatableText kShortcutQuestion = {
    "CreatDeskIcon_lang", u"下次软件运行时，是否需要自动创建程序的快捷方式？"};

// The boxes whose text is selected when they take the focus.
constexpr int kSelectAllBoxes[] = {IDC_LOOP_COUNT,   IDC_SLEEP_TIME,   IDC_MOUSE_X,     IDC_MOUSE_Y,
                                   IDC_MOUSE_X_FROM, IDC_MOUSE_Y_FROM, IDC_TEXT_TO_SEND};

bool RegisterMainWindowClass(HINSTANCE instance) {
  return RegisterWindowClass(instance, {.name = MainWindow::kClassName,
                                        .dialog = true,
                                        .style = CS_DBLCLKS,
                                        .applicationIcon = true});
}

// The window's own commands: the usage help and "退出", which takes the same
// path as the close box.
class WindowCommands final : public MainWindowComponent {
 public:
  WindowCommands(HWND window, const TextLookup& lookup, std::function<void()> close)
      : window_(window), lookup_(lookup), close_(std::move(close)) {}

  ComponentRoutes Routes() const override {
    return {{OneId(IDC_LBL_HELP), OneId(IDC_QUIT_BUTTON)}, {}};
  }
  void OnCommand(int id, int code, HWND /*control*/) override {
    if (id == IDC_QUIT_BUTTON) return close_();
    if (code == STN_CLICKED) RunHelpWindow(window_, lookup_);
  }

 private:
  HWND window_;
  const TextLookup& lookup_;
  std::function<void()> close_;
};

// What an import means to an unattended run.
ScriptImportResult ScriptImportResultOf(ImportOutcome outcome) {
  switch (outcome) {
    case ImportOutcome::Imported:
      return ScriptImportResult::Imported;
    case ImportOutcome::Cancelled:
    case ImportOutcome::NotRead:
      return ScriptImportResult::NotRead;
    case ImportOutcome::OtherLanguage:
    case ImportOutcome::RefusedWhileRunning:
      return ScriptImportResult::Refused;
  }
  return ScriptImportResult::NotRead;
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, UnattendedRequest* unattended)
    : instance_(instance),
      settingsFiles_(FromWide(ProgramFolder())),
      settings_(files_, ansi_, settingsFiles_.ProgramFolder()),
      programSettings_(settings_, [this] { return settingsFiles_.ProgramSettings(); }),
      scriptConfig_(settings_, [this] { return settingsFiles_.WorkingScriptConfig(); }),
      languages_(files_, settingsFiles_.ProgramFolder()),
      vocabulary_(LoadLineVocabulary(0, lookup_)),
      unattendedRequest_(unattended) {}

std::unique_ptr<MainWindow> MainWindow::Create(HINSTANCE instance, UnattendedRequest* unattended) {
  if (!RegisterMainWindowClass(instance)) return nullptr;
  std::unique_ptr<MainWindow> window(new MainWindow(instance, unattended));
  const HWND hwnd =
      CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_MAIN_FORM), nullptr,
                         &MainWindow::DialogProc, reinterpret_cast<LPARAM>(window.get()));
  if (hwnd == nullptr) return nullptr;
  return window;
}

MainWindow::~MainWindow() {
  if (hwnd_ != nullptr && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    DestroyWindow(hwnd_);
  }
  startup_.reset();
  // Each component may use those made before it.
  while (!components_.empty()) components_.pop_back();
}

void MainWindow::Show(int showCommand) {
  if (!std::exchange(shown_, true)) ShowControlText(hwnd_, productCaption_ + captionSuffix_);
  ShowWindow(hwnd_, showCommand);
  UpdateWindow(hwnd_);
}

bool MainWindow::PreTranslateMessage(MSG& message) {
  if (hwnd_ == nullptr) return false;
  for (const auto& component : components_) {
    if (component->PreTranslateMessage(message)) return true;
  }
  if (IsChild(hwnd_, message.hwnd) || message.hwnd == hwnd_) {
    if (TranslateAcceleratorW(hwnd_, mainShortcuts_, &message)) return true;
  }
  return IsDialogMessageW(hwnd_, &message) != FALSE;
}

INT_PTR CALLBACK MainWindow::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* window = reinterpret_cast<MainWindow*>(lParam);
    window->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
  }
  auto* window = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  if (window == nullptr) return FALSE;
  return Guarded(hwnd, INT_PTR{TRUE},
                 [&] { return window->HandleMessage(message, wParam, lParam); });
}

INT_PTR MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (auto* owner = commands_.OwnerOf(static_cast<int>(header.idFrom))) owner->OnNotify(header);
      return TRUE;
    }
    case WM_TIMER:
      if (auto* owner = timers_.OwnerOf(static_cast<int>(wParam))) owner->OnTimer(wParam);
      return TRUE;
    case WM_CONTEXTMENU:
      OnContextMenu(reinterpret_cast<HWND>(wParam),
                    {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return TRUE;
    case WM_SIZE:
      OnSize();
      return TRUE;
    case WM_CLOSE:
      Close();
      return TRUE;
    case kEndProgramMessage:
      EndWhenNothingIsNested();
      return TRUE;
    case WM_ENDSESSION:
      if (wParam != FALSE) EndForSession();
      return TRUE;
    case kShowStartUpFailureMessage:
      if (startUpFailure_) ShowFailure(hwnd_, std::exchange(startUpFailure_, nullptr));
      return TRUE;
    case WM_DESTROY:
      OnDestroy();
      return TRUE;
    default:
      for (const auto& component : components_) {
        if (const auto answer = component->OnMessage(message, wParam, lParam)) return *answer;
      }
      return FALSE;
  }
}

void MainWindow::OnInitDialog() {
  productCaption_ = ControlText(hwnd_);
  // Failures caught at a window's edge speak the language too.
  failureWording_.emplace(
      [this](const std::exception_ptr& failure) { return ProgramFailureWords(failure, lookup_); });
  CreateSharedServices();
  CreateComponents();
  for (const auto& component : components_) component->Translate();
  // The usage help is written for Chinese users only.
  ShowControl(GetDlgItem(hwnd_, IDC_LBL_HELP), SystemLanguageId() == kChineseLanguageId);
  hints_ = AddHints(
      hwnd_, [this](int id) { return services_->Control(id); }, lookup_);
  ApplyStartUpOptions();
  for (const auto& component : components_) component->Start();
  LockForRun(false);
  OnSize();
  PostMessageW(hwnd_, kShowStartUpFailureMessage, 0, 0);
  // The run and import buttons wait for the start-up data.
  CreateStartupLoader();
  startup_->Begin();
}

// The message boxes; a command line's unattended run takes the window's
// import, run button and end, and under "/quiet" diverts the boxes to its
// log while the run is under way.
void MainWindow::CreateBoxes() {
  auto shown = std::make_unique<Win32MessageBoxes>(hwnd_);
  if (unattendedRequest_ == nullptr || !unattendedRequest_->commandLine.Unattended()) {
    boxes_ = std::move(shown);
    return;
  }
  unattended_ = std::make_unique<UnattendedRunControl>(
      UnattendedRunParts{*unattendedRequest_, lookup_, files_,
                         [this](TextView scriptFile) {
                           return ScriptImportResultOf(folders_->ImportFile(scriptFile));
                         },
                         [this] { run_->RunButton(); }, [this] { return run_->Running(); },
                         [this](TextView text) { ShowInformation(text); },
                         // As "保存设置" of the language page ends it: no exit question.
                         [this] { EndProgram(); }});
  boxes_ = unattended_->Boxes(std::move(shown));
}

// What every component works with. The list and the target icon report to
// the components that handle a drag.
void MainWindow::CreateSharedServices() {
  CreateBoxes();
  pages_ = std::make_unique<ActionPages>(instance_, hwnd_, GetDlgItem(hwnd_, IDC_PAGE_CONTROL));
  list_ = std::make_unique<ScriptListView>(
      GetDlgItem(hwnd_, IDC_SCRIPT_LIST),
      [this](auto target) { editing_->DropDraggedLine(target); },
      [this](auto line) { editing_->EndLineDrag(line); });
  target_ = std::make_unique<TargetPicker>(
      instance_, hwnd_, GetDlgItem(hwnd_, IDC_TARGET_ICON),
      [this] {
        if (sendMethod_->SelectedSendType()) return true;
        ShowInformation(Translated(lookup_, editing_texts::kNoSendType));
        return false;
      },
      [this](const PickedTarget& target, POINT screen) {
        pictures_->OnTargetMoved(target, screen);
      });
  colours_ = std::make_unique<ColourDialog>(hwnd_);
  services_ = std::make_unique<MainWindowServices>(
      MainWindowServices{instance_, hwnd_, files_, ansi_, settingsFiles_, settings_,
                         programSettings_, scriptConfig_, lookup_, vocabulary_, *boxes_, *pages_,
                         *list_, *target_, [this](TextView text) { ShowStatus(text); },
                         [this](TextView text) { ShowInformation(text); }});
  mainShortcuts_ = LoadAcceleratorsW(instance_, MAKEINTRESOURCEW(IDR_MAIN_ACCEL));
}

// The interface language comes first: the others read its texts as they are
// made. A new component is one more line here.
void MainWindow::CreateComponents() {
  MainWindowServices& services = *services_;
  language_ = &Add(std::make_unique<LanguagePage>(
      LanguagePageParts{services, languages_, lookup_, vocabulary_, [this] { EndProgram(); }}));
  editing_ = &Add(std::make_unique<LineEditing>(
      LineEditingParts{services, [this] { return run_->Running(); },
                       [this] { return sendMethod_->SelectedSendType(); },
                       [this] { return pictures_->ShapeColour(); }}));
  sendMethod_ = &Add(std::make_unique<SendMethodAndOptions>(SendMethodAndOptionsParts{
      services, *colours_, [this] { return run_->Sender().LoadDriver(); }}));
  folders_ = &Add(std::make_unique<ScriptFolders>(ScriptFoldersParts{
      services, [this] { return CurrentOptions(); },
      [this](const ScriptOptions& options) { ShowOptions(options); },
      [this] { sendMethod_->ChooseBackgroundMethod(); },
      [this] { sendMethod_->SelectSendType(std::nullopt); }, [this] { return run_->Running(); },
      [this] { return language_->LanguageId(); },
      [this]() -> SoundPlayer& { return run_->Sound(); }}));
  // Before the skin: the colour swatch paints in its own colour.
  pictures_ = &Add(std::make_unique<PicturesAndColour>(PicturesAndColourParts{
      services, *colours_, [this] { return sendMethod_->SelectedSendType(); },
      [this]() -> InputSender& { return run_->Sender(); }}));
  Add(std::make_unique<SkinPage>(services));
  Add(std::make_unique<SystemKeysPage>(
      services, [this]() -> SharedSystemKeyChoices& { return run_->SystemKeys(); }));
  run_ = &Add(std::make_unique<ScriptRunControls>(ScriptRunControlsParts{
      services, sendMethod_->Menu(),
      [this] {
        return sendMethod_->SelectedSendType() == static_cast<std::size_t>(SendMethod::Background);
      },
      [this] { return sendMethod_->SearchSettings(); },
      [this] { return hotKeys_->RestoreOnStop(); },
      [this](bool running) {
        LockForRun(running);
        if (unattended_) unattended_->RunStateShown(running);
      },
      [this] { return record_->Recording(); },
      [this](TextView text) {
        if (unattended_) unattended_->FailureReported(text);
      }}));
  record_ = &Add(std::make_unique<RecordControl>(RecordControlParts{
      hwnd_, services.Control(IDC_BTN_RECORD), services.Control(IDC_RUN_BUTTON),
      services.Control(IDC_KEY_LIST), programSettings_, lookup_, vocabulary_,
      [this] { return sendMethod_->SelectedSendType(); },
      [this] { return target_->Picked() ? target_->Target().window : nullptr; },
      [this] { return editing_->DelaySeconds(); }, [this] { return run_->Running(); },
      [this] { return !sendMethod_->Menu().Ticked(IDM_EXECUTION_MODE); },
      [this] { return list_->Read(); }, [this](const ScriptList& list) { list_->Show(list); },
      [this](TextView text) { ShowStatus(text); },
      [this](TextView text) { ShowInformation(text); }}));
  hotKeys_ = &Add(std::make_unique<HotKeyEditor>(HotKeyEditorParts{
      instance_, hwnd_, services.Control(IDC_HOT_KEYS_BUTTON), services.Control(IDC_HOT_KEY_EDIT),
      services.Control(IDC_SHOW_ON_STOP), programSettings_, run_->HotKey(), lookup_,
      [this] { pictures_->Capture(); },
      [this](HotKeyValue value) { record_->Toggle(static_cast<int>(value & 0xFF)); },
      [this](TextView text) { ShowInformation(text); }, [this](TextView text) { ShowStatus(text); },
      [this](TextView hint) {
        SetHint(hints_, hwnd_, services_->Control(IDC_RUN_BUTTON), ToWide(hint));
      },
      [this](TextView hint) {
        SetHint(hints_, hwnd_, services_->Control(IDC_CAPTURE_BUTTON), ToWide(hint));
      }}));
  Add(std::make_unique<WindowCommands>(hwnd_, lookup_, [this] { Close(); }));
}

template <typename Component>
Component& MainWindow::Add(std::unique_ptr<Component> component) {
  Component& added = *component;
  const ComponentRoutes routes = added.Routes();
  for (const IdRange& range : routes.commands) commands_.Claim(added, range);
  for (const IdRange& range : routes.timers) timers_.Claim(added, range);
  components_.push_back(std::move(component));
  return added;
}

// The page boxes' own behaviour comes first: a drop-down list is as wide as
// its longest entry, and some boxes select their text when they take the
// focus. Every other command goes to its owner; one without (IDCANCEL from
// Esc among them) is no command of ours, so Esc does not quit.
void MainWindow::OnCommand(int id, int code, HWND control) {
  if (!services_) return;  // a control speaking while the window is being made
  if (code == CBN_DROPDOWN) return WidenDropDown(services_->Control(id));
  if (code == EN_SETFOCUS) {
    for (int box : kSelectAllBoxes) {
      if (box != id) continue;
      PostMessageW(services_->Control(id), EM_SETSEL, 0,
                   -1);  // after the click has placed the caret
      return;
    }
  }
  if (auto* owner = commands_.OwnerOf(id)) owner->OnCommand(id, code, control);
}

void MainWindow::OnContextMenu(HWND target, POINT at) {
  if (at.x == -1 && at.y == -1) GetCursorPos(&at);  // opened by the keyboard
  for (const auto& component : components_) {
    if (component->OnContextMenu(target, at)) return;
  }
}

// Reached only from EndWhenNothingIsNested: none of the objects below has a
// call in progress. What calls components from outside the window (the load,
// the unattended run) ends first, then the components, newest first.
void MainWindow::OnDestroy() {
  startup_.reset();  // no load, check or refresh reaches a window that is gone
  if (unattended_) unattended_->Closing();
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->Closing();
  SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
  hwnd_ = nullptr;
  PostQuitMessage(0);
}

void MainWindow::OnSize() {
  // The status bar sizes itself to the bottom edge of its parent.
  SendDlgItemMessageW(hwnd_, IDC_STATUS_BAR, WM_SIZE, 0, 0);
}

ScriptOptions MainWindow::CurrentOptions() const {
  ScriptOptions options;
  for (const auto& component : components_) component->ReadOptions(options);
  return options;
}

void MainWindow::ShowOptions(const ScriptOptions& options) {
  for (const auto& component : components_) component->ShowOptions(options);
}

// The per-script options from the working configuration; the lists stay
// empty and no send method is selected. A working configuration whose
// folder cannot be created starts with the defaults; the user hears why once
// the window shows.
void MainWindow::ApplyStartUpOptions() {
  try {
    ShowOptions(ReadScriptOptions(settings_, settingsFiles_.WorkingScriptConfig()));
  } catch (const SettingsFolderError&) {
    ShowOptions(ScriptOptions{});
    startUpFailure_ = std::current_exception();
  }
  sendMethod_->ShowExecutionMode();
}

void MainWindow::LockForRun(bool locked) {
  for (const auto& component : components_) component->LockForRun(locked);
}

// The start-up data load: the key list, the run and import buttons, the
// check that completes the start-up, the update offer and the driver library.
void MainWindow::CreateStartupLoader() {
  startup_ = std::make_unique<StartupLoader>(StartupLoaderParts{
      instance_, hwnd_, programSettings_, files_, lookup_,
      [this](const std::vector<Text>& keys) { editing_->ShowKeyList(keys); },
      [this](bool allowed) {
        for (const auto& component : components_) component->StartUpDataReady(allowed);
      },
      [this](TextView suffix) { captionSuffix_ = Text(suffix); },
      // The task-bar text is this window's caption (as for the run state);
      // the first show puts the caption with its suffix over it.
      [this](TextView title) { ShowControlText(hwnd_, title); }, [this] { CompleteStartUp(); },
      [this] { return run_->Running(); },
      [this] { unattended_ ? unattended_->PressRunButtonForRefresh() : run_->RunButton(); },
      [this] { run_->Sender().LoadDriver(); }, [this](TextView text) { ShowInformation(text); },
      [this](TextView question) { return AskYesNo(question); }, QuietLogWriter()});
}

// Once the start-up data has loaded: the run and capture hot keys, the ready
// text and the desktop shortcut.
void MainWindow::CompleteStartUp() {
  if (unattended_) unattended_->StartUpCompleted();
  hotKeys_->RegisterStartupHotKeys();
  const std::wstring shortcutName = ToWide(productCaption_);
  OfferDesktopShortcut(
      settings_, settingsFiles_.ProgramSettings(), [&] { CreateDesktopShortcut(shortcutName); },
      [this] { return AskYesNo(Translated(lookup_, kShortcutQuestion)); });
}

// Under an unattended "/quiet" run, what would open a window of its own
// (the update window, the connection's boxes from the load's thread) writes
// a line of the log instead.
std::function<void(TextView)> MainWindow::QuietLogWriter() const {
  const bool quiet = unattendedRequest_ != nullptr &&
                     unattendedRequest_->commandLine.Unattended() &&
                     unattendedRequest_->commandLine.quiet;
  if (!quiet) return nullptr;
  return [](TextView text) { AppendQuietLogLine(text); };
}

void MainWindow::ShowStatus(TextView text) {
  SetWindowTextW(GetDlgItem(hwnd_, IDC_STATUS_BAR), ToWide(text).c_str());
}

void MainWindow::ShowInformation(TextView text) {
  boxes_->ShowInformation(Translated(lookup_, editing_texts::kCaption), text);
}

bool MainWindow::AskYesNo(TextView question) {
  return boxes_->AskYesNo(Translated(lookup_, editing_texts::kCaption), question,
                          DefaultButton::First) == MessageBoxAnswer::Yes;
}

// The close box and "退出" ask "真的要退出吗？" first; during an unattended
// run a close (a scheduler ending the task) is a stop, and the program ends
// with the run's code.
void MainWindow::Close() {
  if (unattended_ && unattended_->CloseEndsProgram()) return EndProgram();
  if (AskYesNo(Translated(lookup_, kQuitQuestion))) EndProgram();
}

// Every end is carried out from a message of its own, never inside the
// call that asked for it: that call (a component's command, the load's timer
// with the update window open, the unattended run's stop) still runs on the
// stack, and it may have opened a modal window whose loop runs beneath us.
void MainWindow::EndProgram() {
  if (hwnd_ == nullptr) return;  // ended already
  if (EndOnceLoopsReturn(hwnd_, kEndProgramMessage)) {
    PostMessageW(hwnd_, kEndProgramMessage, 0, 0);
  }
}

// A running script is stopped and the driver library unloaded before the
// window goes. A modal window opened after the end was asked for puts it off
// again until that window has closed.
void MainWindow::EndWhenNothingIsNested() {
  if (!EndOnceLoopsReturn(hwnd_, kEndProgramMessage)) return;
  run_->StopIfRunning();
  run_->Sender().UnloadDriver();
  DestroyWindow(hwnd_);
}

// Windows may end the process as soon as WM_ENDSESSION returns, whatever is
// nested then: what must not be left behind (keys a run holds down, the
// driver library) goes now; the window follows once the modal windows have
// closed, should the process still be there.
void MainWindow::EndForSession() {
  run_->StopIfRunning();
  run_->Sender().UnloadDriver();
  EndProgram();
}

}  // namespace kv::win
