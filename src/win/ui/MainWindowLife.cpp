// The main window's start-up and closing: the interface language, the
// start-up completion with the desktop shortcut, and the question before
// the program ends.
#include <windows.h>

#include <array>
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
#include "ui/resource.h"
#include "ui/MainWindow.h"

namespace kv::win {
namespace {

constexpr TranslatableText kQuitQuestion = {"IsExit_lang", u"真的要退出吗？"};
constexpr TranslatableText kShortcutQuestion = {
    "IsCreateIcon_lang", u"下次软件运行时，是否需要自动创建程序的快捷方式？"};

// The language files, by language index.
constexpr std::array<const wchar_t*, 3> kLanguageFiles = {
    L"Lang\\Chinese.TXT", L"Lang\\English.TXT", L"Lang\\Brazil.TXT"};

bool LanguageFileExists(int index) {
  if (index < 0 || index >= static_cast<int>(kLanguageFiles.size())) return false;
  const std::wstring path = ProgramFolder() + kLanguageFiles[static_cast<size_t>(index)];
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

Text MainWindow::Caption() const {
  return editing_texts::Translate(lookup_, editing_texts::kCaption);
}

// The first start stores the system's language; every start takes the stored
// one, or Chinese when its file is missing. Lines are built and read with that
// language's words.
void MainWindow::ChooseInterfaceLanguage() {
  try {
    languageIndex_ = kv::ChooseInterfaceLanguage(settings_, settingsFiles_.ProgramSettings(),
                                                 SystemLanguageId(), LanguageFileExists);
  } catch (const SettingsFolderError&) {
    languageIndex_ = 0;
  }
  languageId_ = LanguageIdOfIndex(languageIndex_, LanguageFileExists(languageIndex_));
  vocabulary_ = LoadLineVocabulary(languageIndex_, lookup_);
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
      [this] { CompleteStartUp(); },
      [this] { return run_->Running(); },
      [this] { run_->RunButton(); },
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
