#include "ui/MainWindow.h"

#include <commctrl.h>

#include <filesystem>
#include <utility>

#include "base/ExceptionBarrier.h"
#include "base/ProgramFolder.h"
#include "base/WideText.h"
#include "base/WindowClass.h"
#include "editing/EditingTexts.h"
#include "settings/InterfaceLanguage.h"
#include "settings/SystemLanguage.h"
#include "ui/DialogControls.h"
#include "ui/HelpWindow.h"
#include "ui/Hints.h"
#include "ui/ProgramFailureWords.h"
#include "ui/UpdateOfferWindows.h"
#include "ui/resource.h"

namespace kv::win {
namespace {

bool RegisterMainWindowClass(HINSTANCE instance) {
  return RegisterWindowClass(instance, {.name = MainWindow::kClassName,
                                        .dialog = true,
                                        .style = CS_DBLCLKS,
                                        .applicationIcon = true});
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
  SetFailureTextLookup(nullptr);
  if (hwnd_ != nullptr && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    DestroyWindow(hwnd_);
  }
}

void MainWindow::Show(int showCommand) {
  if (!std::exchange(shown_, true)) ShowControlText(hwnd_, productCaption_ + captionSuffix_);
  ShowWindow(hwnd_, showCommand);
  UpdateWindow(hwnd_);
}

HWND MainWindow::Item(int id) const {
  if (HWND own = GetDlgItem(hwnd_, id)) return own;
  return pages_ ? pages_->Control(id) : nullptr;
}

bool MainWindow::PreTranslateMessage(MSG& message) {
  if (hwnd_ == nullptr) return false;
  if (message.message == WM_KEYDOWN) {
    const HWND footEdit = GetDlgItem(hwnd_, IDC_EDT_FOOT_TEXT);
    if (message.hwnd == footEdit && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE)) {
      CloseLineEditor(message.wParam == VK_RETURN);
      return true;
    }
    if (message.hwnd == list_->hwnd() && message.wParam == VK_RETURN) {
      OpenLineEditor();
      return true;
    }
  }
  // While the script list has the focus its menu's shortcuts come first.
  if (message.hwnd == list_->hwnd() && TranslateAcceleratorW(hwnd_, listShortcuts_, &message)) {
    return true;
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
    case WM_NOTIFY:
      if (hotKeys_ && hotKeys_->OnNotify(*reinterpret_cast<NMHDR*>(lParam))) return TRUE;
      if (reinterpret_cast<NMHDR*>(lParam)->idFrom == IDC_PAGE_CONTROL &&
          reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE) {
        pages_->FollowSelectedTab();
      }
      return TRUE;
    case WM_CONTEXTMENU:
      OnContextMenu(reinterpret_cast<HWND>(wParam),
                    {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return TRUE;
    case WM_INITMENUPOPUP:
      // N10 always shows what the script's settings say.
      options_->SetTicked(IDM_N10, scriptConfig_.Read(u"ColorFindPict", u"YesNo", u"0") == u"1");
      return TRUE;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == Item(IDC_SHAPE1) && shapeBrush_) {
        return reinterpret_cast<INT_PTR>(shapeBrush_.get());
      }
      return skinLook_.Handle(message, wParam, lParam).value_or(FALSE);
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM:
      return skinLook_.Handle(message, wParam, lParam).value_or(FALSE);
    case WM_TIMER:
      if (wParam == kPointerFollowTimerId) OnPointerFollowTick();
      return TRUE;
    case WM_SIZE:
      OnSize();
      return TRUE;
    case WM_CLOSE:
      Close();
      return TRUE;
    case kEndProgramMessage:
      DestroyWindow(hwnd_);
      return TRUE;
    case kShowStartUpFailureMessage:
      if (startUpFailure_) ShowFailure(hwnd_, std::exchange(startUpFailure_, nullptr));
      return TRUE;
    case WM_DESTROY:
      startup_.reset();  // no load, check or refresh reaches a window that is gone
      if (run_) run_->StopIfRunning();
      KillTimer(hwnd_, kPointerFollowTimerId);
      SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
      hwnd_ = nullptr;
      PostQuitMessage(0);
      return TRUE;
    default:
      return FALSE;
  }
}

void MainWindow::OnInitDialog() {
  productCaption_ = ControlText(hwnd_);
  ChooseInterfaceLanguage();
  SetFailureWording(&ProgramFailureWords);
  SetFailureTextLookup(&lookup_);  // failures caught at a window's edge speak the language too
  CreateParts();
  FillPageLists();
  FillLanguagePage();
  TranslateControls();
  // The usage help is written for Chinese users only.
  ShowControl(GetDlgItem(hwnd_, IDC_LBL_HELP), SystemLanguageId() == kChineseLanguageId);
  hints_ = AddHints(
      hwnd_, [this](int id) { return Item(id); }, lookup_);
  ApplyStartUpOptions();
  FillSkinList();
  ApplySavedSkin();
  LockForRun(false);
  OnSize();
  PostMessageW(hwnd_, kShowStartUpFailureMessage, 0, 0);
  // The run and import buttons wait for the start-up data.
  CreateStartupLoader();
  startup_->Begin();
}

// The window's parts, each over the controls of the resources it works on.
void MainWindow::CreateParts() {
  CreateBoxesAndUnattendedRun();
  const ResourceListServices listServices{settings_, settingsFiles_, files_, *boxes_, lookup_};
  soundList_ = std::make_unique<ResourceListCommands>(listServices, kSoundSection);
  imageList_ = std::make_unique<ResourceListCommands>(listServices, kImageSection);
  adders_ =
      std::make_unique<ActionAdders>(LineBuilder(vocabulary_), lookup_, *boxes_, programSettings_);
  listCommands_ = std::make_unique<ListCommands>(lookup_, *boxes_);
  pages_ = std::make_unique<ActionPages>(instance_, hwnd_, GetDlgItem(hwnd_, IDC_PAGE_CONTROL));
  pictures_ = std::make_unique<PictureTools>(
      PictureToolsParts{instance_, hwnd_, Item(IDC_IMAGE1), Item(IDC_IMAG_LIST), *imageList_,
                        settings_, settingsFiles_, *boxes_, lookup_});
  list_ = std::make_unique<ScriptListView>(
      GetDlgItem(hwnd_, IDC_LST1), [this](auto target) { DropDraggedLine(target); },
      [this](auto line) { EndLineDrag(line); });
  target_ = std::make_unique<TargetPicker>(
      instance_, hwnd_, GetDlgItem(hwnd_, IDC_IMG_DRAG),
      [this] {
        if (SelectedSendType()) return true;
        ShowInformation(editing_texts::Translate(lookup_, editing_texts::kNoSendType));
        return false;
      },
      [this](const PickedTarget& target, POINT screen) { OnTargetMoved(target, screen); });
  options_ = std::make_unique<OptionMenu>(instance_, scriptConfig_);
  run_ = std::make_unique<MainRunControl>(RunParts());
  runHotKey_ = std::make_unique<RunHotKey>(
      RunHotKeyActions{hwnd_, [this] { run_->RunButton(); }, [this] { return run_->Running(); },
                       [this] { return hotKeys_->RestoreOnStop(); },
                       [this](TextView text) { ShowInformation(text); },
                       [this](TextView text) { ShowStatus(text); }},
      lookup_);
  hotKeys_ = std::make_unique<HotKeyEditor>(HotKeyEditorParts{
      instance_, hwnd_, Item(IDC_BTN6), Item(IDC_HK1), Item(IDC_SUI_CHECKBOX1), programSettings_,
      *runHotKey_, lookup_, [this] { pictures_->Capture(); },
      [this](TextView text) { ShowInformation(text); }, [this](TextView text) { ShowStatus(text); },
      [this](TextView hint) { SetHint(hints_, hwnd_, Item(IDC_BTN1), ToWide(hint)); },
      [this](TextView hint) { SetHint(hints_, hwnd_, Item(IDC_SBUTTON12), ToWide(hint)); }});
  listMenu_ = Menu(LoadMenuW(instance_, MAKEINTRESOURCEW(IDR_LIST_MENU)));
  listShortcuts_ = LoadAcceleratorsW(instance_, MAKEINTRESOURCEW(IDR_LIST_ACCEL));
  mainShortcuts_ = LoadAcceleratorsW(instance_, MAKEINTRESOURCEW(IDR_MAIN_ACCEL));
}

MainRunParts MainWindow::RunParts() {
  WindowRunScriptParts script{
      *list_, *options_, *pages_, *target_, scriptConfig_, settings_, files_, [this] {
        return SelectedSendType() == static_cast<std::size_t>(SendMethod::Background);
      }};
  RunSendInputs send{
      [this] { return target_->Target().window; }, [this] { return SearchSettings(); },
      [this](TextView path) { return std::filesystem::path(ToWide(settings_.Resolve(path))); },
      lookup_};
  RunWindowActions actions{
      hwnd_, [this](TextView text) { ShowInformation(text); },
      [this](TextView caption, TextView text) { boxes_->ShowInformation(caption, text); },
      [this](TextView text) { ShowStatus(text); }, [this](bool running) { ShowRunState(running); }};
  return {std::move(script), std::move(send), std::move(actions), vocabulary_, lookup_};
}

// The search settings of a find-image tick: the tolerance and the options.
ImageSearchSettings MainWindow::SearchSettings() const {
  ImageSearchSettings settings;
  settings.range = {tolerance_.red, tolerance_.green, tolerance_.blue};
  settings.findByTopLeftColor = options_->Ticked(IDM_N10);
  settings.backgroundCapture = options_->Ticked(IDM_IS_USE_HOU_TAI_FIND_IMAGE);
  return settings;
}

void MainWindow::OnCommand(int id, int code, HWND control) {
  if (id >= IDC_SEND_TYPE_FIRST && id <= IDC_SEND_TYPE_LAST) {
    if (code == BN_CLICKED && IsTicked(control)) OnSendTypeClicked(id - IDC_SEND_TYPE_FIRST);
    return;
  }
  if (hotKeys_ && hotKeys_->OnCommand(id, code)) return;
  if (OnPageCommand(id, code)) return;
  switch (id) {
    case IDC_LST1:
      if (code == LBN_DBLCLK) OpenLineEditor();
      return;
    case IDC_BTN1:
      run_->RunButton();
      return;
    case IDC_BTN3:
      ExportScript();
      return;
    case IDC_BTN4:
      ImportScript();
      return;
    case IDC_LBL_HELP:
      if (code == STN_CLICKED) RunHelpWindow(hwnd_);
      return;
    case IDC_SBUTTON3:  // "退出" takes the same path as the close box
      Close();
      return;
    case IDM_IS_USE_HOU_TAI_FIND_IMAGE:
    case IDM_N10:
    case IDM_N11:
    case IDM_AUTO_CHANG_SCRIPT_SEND_TYPE:
    case IDM_CHANG_EXE_TYPE:
      ToggleOption(id);
      return;
    case IDM_N1:
    case IDM_N2:
    case IDM_N3:
    case IDM_N7:
    case IDM_N8:
    case IDM_N9:
    case IDM_N17:
    case IDM_N19:
    case IDM_N20:
      RunListCommand(id);
      return;
    default:
      return;  // IDCANCEL (Esc) is not a way to quit
  }
}

bool MainWindow::OnPageCommand(int id, int code) {
  if (code == CBN_DROPDOWN) {
    WidenDropDown(Item(id));
    return true;
  }
  if (code == EN_SETFOCUS &&
      (id == IDC_LOOP_COUNT || id == IDC_SLEEP_TIME || id == IDC_MOUSE_X || id == IDC_MOUSE_Y ||
       id == IDC_MOUSE_X_FROM || id == IDC_MOUSE_Y_FROM || id == IDC_EDT_TEXTSTRING)) {
    PostMessageW(Item(id), EM_SETSEL, 0, -1);  // after the click has placed the caret
    return true;
  }
  if (id >= IDC_FLITE_SYS_KEY_FIRST && id <= IDC_FLITE_SYS_KEY_LAST) {
    if (code == BN_CLICKED) SyncSystemKeys();
    return true;
  }
  switch (id) {
    case IDC_FILTER_SAVE:
      SaveSystemKeyFilter();
      return true;
    case IDC_SKIN_LIST:
      if (code == LBN_SELCHANGE) OnSkinListClicked();
      return true;
    case IDC_LANGUAGE_LIST:
      if (code == LBN_SELCHANGE) OnLanguageListClicked();
      return true;
    case IDC_LANGUAGE_SAVE:
      if (code == BN_CLICKED) SaveLanguage();
      return true;
    case IDC_MOUSE_TYPE:
    case IDC_CHANG_MOUSE_KEY:
      if (code == CBN_SELCHANGE) OnMouseTypeChanged();
      return true;
    case IDC_MOUSE_FROM:
    case IDC_MOUSE_TO:
      if (code == BN_CLICKED) {
        ShowMousePageControls(id == IDC_MOUSE_FROM ? TickMouseFrom(mouseControls_)
                                                   : TickMouseTo(mouseControls_));
      }
      return true;
    case IDC_SCHCKBX1:
      if (code == BN_CLICKED) OnFloatingCoordinatesClicked();
      return true;
    case IDC_DB_CLICK_SLEEP_TIME:
      if (code == EN_KILLFOCUS) FixKeyIntervalBox();
      return true;
    case IDC_SLEEP_TIME:
    case IDC_STEP:
      if (code == EN_KILLFOCUS) FixDelayBoxes();
      return true;
    case IDC_AUTO_ADD_RANDOM:
      if (code == BN_CLICKED) {
        scriptConfig_.Write(u"AutoAddRandom", u"Val", IsTicked(Item(id)) ? u"1" : u"0");
      }
      return true;
    case IDC_SHAPE1:
      if (code == STN_CLICKED) OnShapeClicked();
      return true;
    case IDC_SBUTTON5:
    case IDC_SBUTTON6:
    case IDC_SBUTTON8:
      if (code == BN_CLICKED) RunSoundListCommand(id);
      return true;
    case IDC_SBUTTON10:
      if (code == BN_CLICKED) RemoveImageListEntry();
      return true;
    case IDC_SCHECKBOX7:
    case IDC_SCHECKBOX8:
      if (code == BN_CLICKED) OnCornerPickerClicked(id);
      return true;
    case IDC_SBUTTON12:
      if (code == BN_CLICKED) pictures_->Capture();
      return true;
    case IDC_SBUTTON9:
      if (code == BN_CLICKED) pictures_->SavePreview();
      return true;
    case IDC_IMAG_LIST:
      if (code == CBN_SELCHANGE) pictures_->ShowListedPicture();
      return true;
    default:
      return code == BN_CLICKED && RunAdder(id);
  }
}

void MainWindow::OnContextMenu(HWND target, POINT at) {
  const bool onList = target == list_->hwnd();
  HMENU menu = onList ? GetSubMenu(listMenu_.get(), 0) : options_->Items();
  if (at.x == -1 && at.y == -1) GetCursorPos(&at);  // opened by the keyboard
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
}

void MainWindow::OnSize() {
  // The status bar sizes itself to the bottom edge of its parent.
  SendDlgItemMessageW(hwnd_, IDC_STATUS_BAR, WM_SIZE, 0, 0);
}

void MainWindow::ShowStatus(TextView text) {
  SetWindowTextW(GetDlgItem(hwnd_, IDC_STATUS_BAR), ToWide(text).c_str());
}

void MainWindow::ShowInformation(TextView text) {
  boxes_->ShowInformation(editing_texts::Translate(lookup_, editing_texts::kCaption), text);
}

// The close box and "退出" ask first.
void MainWindow::Close() {
  if (ConfirmClose()) DestroyWindow(hwnd_);
}

}  // namespace kv::win
