// The main window's start-up and closing: the interface language and its
// page, the start-up completion with the desktop shortcut, and the question
// before the program ends.
#include <windows.h>

#include <utility>

#include "base/ExceptionBarrier.h"
#include "base/ProgramFolder.h"
#include "base/WideText.h"
#include "editing/EditingTexts.h"
#include "settings/DesktopShortcut.h"
#include "settings/InterfaceLanguage.h"
#include "settings/LocaleFreeFormat.h"
#include "settings/StartUpSettings.h"
#include "settings/SystemLanguage.h"
#include "ui/DialogControls.h"
#include "ui/InterfaceLanguageFiles.h"
#include "ui/MainWindow.h"
#include "ui/WindowTexts.h"
#include "ui/WindowTranslation.h"
#include "ui/resource.h"

namespace kv::win {
namespace {

constexpr TranslatableText kQuitQuestion = {"IsExitApp_lang", u"真的要退出吗？"};
constexpr TranslatableText kShortcutQuestion = {
    "CreatDeskIcon_lang", u"下次软件运行时，是否需要自动创建程序的快捷方式？"};

constexpr TranslatableText kLanguageChanged = {"LangChangEd_lang",
                                               u"已选择了新的语言，在下一次运行时才会生效。"};

}  // namespace

Text MainWindow::Caption() const {
  return editing_texts::Translate(lookup_, editing_texts::kCaption);
}

// The first start stores the system's language; every start takes the stored
// one, or Chinese when its file is missing.
void MainWindow::ChooseInterfaceLanguage() {
  const auto exists = [this](int index) { return languages_.Exists(index); };
  int index = 0;
  try {
    index = kv::ChooseInterfaceLanguage(settings_, settingsFiles_.ProgramSettings(),
                                        SystemLanguageId(), exists);
  } catch (const SettingsFolderError&) {
    index = 0;
  }
  ApplyLanguage(index);
}

// Loads the language's texts and runs the language-change handler. The
// windows' own controls are translated once they exist (TranslateControls).
void MainWindow::ApplyLanguage(int index) {
  languageIndex_ = index;
  languageId_ = LanguageIdOfIndex(index, languages_.Exists(index));
  lookup_ = languages_.Load(index);
  OnLanguageChanged();
}

// Every translatable string is read through lookup_ where it is used; what is
// derived from the language once is rebuilt here: the keywords with the jump
// and sub-procedure marks, the markers, and the list and method texts lines
// carry.
void MainWindow::OnLanguageChanged() { vocabulary_ = LoadLineVocabulary(languageIndex_, lookup_); }

void MainWindow::TranslateControls() {
  TranslateWindow(hwnd_, MainFormTexts(), lookup_);
  TranslateMenu(listMenu_.get(), MainFormTexts(), lookup_);
  TranslateMenu(options_->Items(), MainFormTexts(), lookup_);
}

// The "语言" page: the list shows the three languages; "保存设置" can save
// only a language whose file is there.
void MainWindow::FillLanguagePage() {
  const HWND list = Item(IDC_LANGUAGE_LIST);
  for (const auto& language : InterfaceLanguages()) {
    SendMessageW(list, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(ToWide(language.listEntry).c_str()));
  }
  EnableControl(Item(IDC_LANGUAGE_SAVE), false);
}

void MainWindow::OnLanguageListClicked() {
  const auto selected = static_cast<int>(SendMessageW(Item(IDC_LANGUAGE_LIST), LB_GETCURSEL, 0, 0));
  EnableControl(Item(IDC_LANGUAGE_SAVE), selected != LB_ERR && languages_.Exists(selected));
}

// sButton17: the choice is saved and the program ends at once, without the
// exit question; the language applies at the next start.
void MainWindow::SaveLanguage() {
  const auto selected = static_cast<int>(SendMessageW(Item(IDC_LANGUAGE_LIST), LB_GETCURSEL, 0, 0));
  if (selected == LB_ERR || !languages_.Exists(selected)) return;
  programSettings_.Write(u"DefaultLang", u"val", FormatInteger(LanguageIdOfIndex(selected, true)));
  ShowInformation(editing_texts::Translate(lookup_, kLanguageChanged));
  run_->StopIfRunning();
  run_->Sender().UnloadDriver();
  DestroyWindow(hwnd_);
}

// The start-up data load: the key list, the run and import buttons, the
// check that completes the start-up, the update offer and the driver library.
void MainWindow::CreateStartupLoader() {
  startup_ = std::make_unique<StartupLoader>(StartupLoaderParts{
      instance_,
      hwnd_,
      Item(IDC_KEY_LIST),
      Item(IDC_BTN1),
      Item(IDC_BTN4),
      programSettings_,
      files_,
      lookup_,
      [this](TextView suffix) { captionSuffix_ = Text(suffix); },
      // The task-bar text is this window's caption (as for the run state);
      // the first show puts the caption with its suffix over it.
      [this](TextView title) { ShowControlText(hwnd_, title); },
      [this] { CompleteStartUp(); },
      [this] { return run_->Running(); },
      [this] { unattended_ ? unattended_->PressRunButtonForRefresh() : run_->RunButton(); },
      [this] { run_->Sender().LoadDriver(); },
      [this](TextView text) { ShowInformation(text); },
      [this](TextView question) {
        return boxes_->AskYesNo(Caption(), question, DefaultButton::First) ==
               MessageBoxAnswer::Yes;
      }});
}

// Once the start-up data has loaded: the run and capture hot keys, the ready
// text and the desktop shortcut.
void MainWindow::CompleteStartUp() {
  if (unattended_) unattended_->StartUpCompleted();
  hotKeys_->RegisterStartupHotKeys();
  const std::wstring shortcutName = ToWide(productCaption_);
  OfferDesktopShortcut(
      settings_, settingsFiles_.ProgramSettings(), [&] { CreateDesktopShortcut(shortcutName); },
      [this] {
        return boxes_->AskYesNo(Caption(), editing_texts::Translate(lookup_, kShortcutQuestion),
                                DefaultButton::First) == MessageBoxAnswer::Yes;
      });
}

// "真的要退出吗？"; on Yes a running script is stopped and the driver library
// unloaded before the window goes.
bool MainWindow::ConfirmClose() {
  if (boxes_->AskYesNo(Caption(), editing_texts::Translate(lookup_, kQuitQuestion),
                       DefaultButton::First) != MessageBoxAnswer::Yes) {
    return false;
  }
  run_->StopIfRunning();
  run_->Sender().UnloadDriver();
  return true;
}

}  // namespace kv::win
