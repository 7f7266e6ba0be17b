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

// Once the window is up: the start-up failure kept for this moment, the run
// and capture hot keys, and the desktop shortcut. Without a start-up data load (listed as
// not built in the README) this runs at once after the first show.
void MainWindow::CompleteStartUp() {
  if (startUpFailure_) ShowFailure(hwnd_, std::exchange(startUpFailure_, nullptr));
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
