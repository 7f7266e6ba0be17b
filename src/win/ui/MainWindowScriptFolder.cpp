// Export and import of script folders and the sound and image list commands:
// the window's dialogs, lists and options as the core's ScriptFolderWindow.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <commdlg.h>

#include "base/ProgramFolder.h"
#include "base/WideText.h"
#include "editing/EditingTexts.h"
#include "settings/ScriptExport.h"
#include "settings/ScriptImport.h"
#include "ui/DialogControls.h"
#include "ui/MainWindow.h"
#include "ui/resource.h"

namespace kv::win {
namespace {

enum class FileDialog { Save, Open };

// A save or open dialog for one kind of file; nullopt when none was chosen.
// Dialogs may change the current directory, so the program folder is made
// current again afterwards.
std::optional<Text> ChooseFile(HWND owner, FileDialog kind, const wchar_t* filter,
                               const std::wstring& folder) {
  std::wstring name(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrInitialDir = folder.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                 (kind == FileDialog::Open ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST : 0);
  const BOOL chosen =
      kind == FileDialog::Save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  SetCurrentDirectoryW(ProgramFolder().c_str());
  if (!chosen) return std::nullopt;
  name.resize(wcslen(name.c_str()));
  return FromWide(name);
}

constexpr wchar_t kScriptFilter[] = L"*.vks\0*.vks\0";
constexpr wchar_t kSoundFilter[] = L"*.wav\0*.wav\0";

std::wstring FolderOf(const Text& file) {
  const auto slash = file.find_last_of(u"\\/");
  return slash == Text::npos ? ProgramFolder() : ToWide(file.substr(0, slash + 1));
}

}  // namespace

class MainWindowScriptFolder final : public ScriptFolderWindow {
 public:
  explicit MainWindowScriptFolder(MainWindow& window) : window_(window) {}

  std::optional<Text> ChooseExportPath() override {
    return ChooseFile(window_.hwnd_, FileDialog::Save, kScriptFilter, ProgramFolder());
  }
  std::optional<Text> ChooseImportPath() override {
    return ChooseFile(window_.hwnd_, FileDialog::Open, kScriptFilter, ProgramFolder());
  }
  bool AskYesNo(TextView question) override {
    return window_.boxes_->AskYesNo(window_.Caption(), question, DefaultButton::First) ==
           MessageBoxAnswer::Yes;
  }
  void ShowInformation(TextView text) override { window_.ShowInformation(text); }
  std::vector<Text> ScriptLines() override { return window_.list_->Read().lines; }
  void ReplaceScriptLines(const std::vector<Text>& lines) override {
    ScriptList script;
    ReplaceAllLines(script, lines);
    window_.list_->Show(script);
  }
  std::vector<Text> SoundNames() override { return ComboItems(window_.Item(IDC_SOUND_FILE)); }
  std::vector<Text> ImageNames() override { return ComboItems(window_.Item(IDC_IMAG_LIST)); }
  void ReplaceResourceLists(const std::vector<Text>& sounds,
                            const std::vector<Text>& images) override {
    FillCombo(window_.Item(IDC_SOUND_FILE), sounds);
    FillCombo(window_.Item(IDC_IMAG_LIST), images);
  }
  ScriptOptions CurrentOptions() override { return window_.CurrentOptions(); }
  void ShowOptions(const ScriptOptions& options) override { window_.ShowOptions(options); }
  void SelectBackgroundSendMethod() override {
    const auto background = static_cast<std::size_t>(SendMethod::Background);
    window_.SelectSendType(background);
    window_.OnSendTypeClicked(static_cast<int>(background));
  }
  void ClearSendMethodSelection() override { window_.SelectSendType(std::nullopt); }
  void ShowScriptName(TextView name) override { ShowControlText(window_.Item(IDC_LBL7), name); }
  void SetScriptGroupCaption(TextView caption) override {
    ShowControlText(window_.Item(IDC_SCRIPT_GROUP), caption);
  }

 private:
  MainWindow& window_;
};

ScriptFolderContext MainWindow::FolderContext(ScriptFolderWindow& window) {
  return ScriptFolderContext{files_, ansi_,   settings_,  settingsFiles_,
                             window, lookup_, languageId_};
}

void MainWindow::ExportScript() {
  MainWindowScriptFolder window(*this);
  ScriptFolderContext context = FolderContext(window);
  try {
    kv::ExportScript(context);
  } catch (const SettingsFolderError& error) {
    ShowFolderError(error);
  }
}

void MainWindow::ImportScript() {
  MainWindowScriptFolder window(*this);
  ScriptFolderContext context = FolderContext(window);
  try {
    kv::ImportScript(context);
  } catch (const SettingsFolderError& error) {
    ShowFolderError(error);
  }
}

ResourceList MainWindow::ReadResourceList(int comboId) const {
  ResourceList list;
  list.entries = ComboItems(Item(comboId));
  if (const auto selected = ComboSelection(Item(comboId))) {
    list.selected = static_cast<std::size_t>(*selected);
  }
  return list;
}

void MainWindow::ShowResourceList(int comboId, const ResourceList& list) {
  FillCombo(Item(comboId), list.entries);
  SelectComboItem(Item(comboId), list.selected
                                     ? std::optional<int>(static_cast<int>(*list.selected))
                                     : std::nullopt);
}

// The sound page's list buttons: add a sound, remove the entry, listen.
void MainWindow::RunSoundListCommand(int id) {
  ResourceList list = ReadResourceList(IDC_SOUND_FILE);
  try {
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
  } catch (const SettingsFolderError& error) {
    ShowFolderError(error);
  }
}

void MainWindow::RemoveImageListEntry() {
  ResourceList list = ReadResourceList(IDC_IMAG_LIST);
  try {
    if (imageList_->Delete(list)) ShowResourceList(IDC_IMAG_LIST, list);
  } catch (const SettingsFolderError& error) {
    ShowFolderError(error);
  }
}

}  // namespace kv::win
