// Export and import of script folders and the sound and image list commands:
// the window's dialogs, lists and options as the core's ScriptFolderWindow.
#include <windows.h>

#include "base/ProgramFolder.h"
#include "base/WideText.h"
#include "editing/EditingTexts.h"
#include "settings/ScriptExport.h"
#include "settings/ScriptImport.h"
#include "ui/DialogControls.h"
#include "ui/FileDialogs.h"
#include "ui/MainWindow.h"
#include "ui/ResourceListCombo.h"
#include "ui/resource.h"

namespace kv::win {
namespace {

constexpr wchar_t kSoundFilter[] = L"*.wav\0*.wav\0";

std::wstring FolderOf(const Text& file) {
  const auto slash = file.find_last_of(u"\\/");
  return slash == Text::npos ? ProgramFolder() : ToWide(file.substr(0, slash + 1));
}

}  // namespace

ScriptFolderViewParts MainWindow::FolderViewParts() {
  return {hwnd_,
          *boxes_,
          Caption(),
          *list_,
          Item(IDC_SOUND_FILE),
          Item(IDC_IMAG_LIST),
          Item(IDC_LBL7),
          Item(IDC_SCRIPT_GROUP),
          [this] { return CurrentOptions(); },
          [this](const ScriptOptions& options) { ShowOptions(options); },
          [this] {
            const auto background = static_cast<std::size_t>(SendMethod::Background);
            SelectSendType(background);
            OnSendTypeClicked(static_cast<int>(background));
          },
          [this] { SelectSendType(std::nullopt); }};
}

ScriptFolderContext MainWindow::FolderContext(ScriptFolderWindow& window) {
  return ScriptFolderContext{files_, ansi_,   settings_,   settingsFiles_,
                             window, lookup_, languageId_, [this] { return run_->Running(); }};
}

// A settings folder that cannot be created ends either at the window's
// edge, which names the folder.
void MainWindow::ExportScript() {
  ScriptFolderView window(FolderViewParts());
  ScriptFolderContext context = FolderContext(window);
  kv::ExportScript(context);
}

void MainWindow::ImportScript() {
  ScriptFolderView window(FolderViewParts());
  ScriptFolderContext context = FolderContext(window);
  kv::ImportScript(context);
}

ResourceList MainWindow::ReadResourceList(int comboId) const {
  return win::ReadResourceList(Item(comboId));
}

void MainWindow::ShowResourceList(int comboId, const ResourceList& list) {
  win::ShowResourceList(Item(comboId), list);
}

// The sound page's list buttons: add a sound, remove the entry, listen.
void MainWindow::RunSoundListCommand(int id) {
  ResourceList list = ReadResourceList(IDC_SOUND_FILE);
  if (id == IDC_SBUTTON8) return soundList_->Listen(list, run_->Sound());
  if (id == IDC_SBUTTON6) {
    if (soundList_->Delete(list)) ShowResourceList(IDC_SOUND_FILE, list);
    return;
  }
  const auto chosen = ChooseFile(hwnd_, FileDialog::Open, kSoundFilter,
                                 FolderOf(settingsFiles_.WorkingScriptConfig()));
  const std::size_t before = list.entries.size();
  if (chosen && soundList_->Add(list, *chosen) && list.entries.size() > before) {
    list.selected = list.entries.size() - 1;  // the new entry is the one shown
    ShowResourceList(IDC_SOUND_FILE, list);
  }
}

void MainWindow::RemoveImageListEntry() {
  ResourceList list = ReadResourceList(IDC_IMAG_LIST);
  if (imageList_->Delete(list)) ShowResourceList(IDC_IMAG_LIST, list);
}

}  // namespace kv::win
