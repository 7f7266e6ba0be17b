/*
 * Handles "导出" and "导入" and the sound page's list. For each export or import, it builds a
 * ScriptFolderView from the window's current controls and the parts' callbacks. That view lives
 * only for the call, and it is wrapped with the shared services in a ScriptFolderContext for the
 * core export and import code. The sound buttons read the combo into a ResourceList, change it
 * through soundList_ and write it back.
 */
#include "win/ui/main/ScriptFolders.h"

#include "core/editing/EditingTexts.h"
#include "core/settings/ScriptExport.h"
#include "core/settings/ScriptImport.h"
#include "win/base/ProgramFolder.h"
#include "win/base/WideText.h"
#include "win/ui/DialogControls.h"
#include "win/ui/FileDialogs.h"
#include "win/ui/ResourceListCombo.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

// Each pair of the filter gives the display text and the pattern; the explicit final terminator
// and the literal's own one give the double terminator at the end.
constexpr wchar_t kSoundFilter[] = L"*.wav\0*.wav\0";

// Keeps everything up to and including the last slash of either kind; for example "a\b.ini" gives
// "a\". A name without any slash gives the program folder.
std::wstring FolderOf(const Text& file) {
  const auto slash = file.find_last_of(u"\\/");
  return slash == Text::npos ? ProgramFolder() : ToWide(file.substr(0, slash + 1));
}

}  // namespace

ScriptFolders::ScriptFolders(ScriptFoldersParts parts)
    : services_(parts.services),
      parts_(std::move(parts)),
      soundList_(services_.ResourceLists(), kSoundSection) {}

ComponentRoutes ScriptFolders::Routes() const {
  return {{OneId(IDC_EXPORT_BUTTON), OneId(IDC_IMPORT_BUTTON), OneId(IDC_ADD_SOUND),
           OneId(IDC_REMOVE_SOUND), OneId(IDC_LISTEN_SOUND)},
          {}};
}

// A settings folder that cannot be created ends either at the window's
// edge, which names the folder.
void ScriptFolders::OnCommand(int id, int code, HWND /*control*/) {
  // Export and import run whatever the notification code is, while the sound buttons act only on
  // BN_CLICKED.
  if (id == IDC_EXPORT_BUTTON || id == IDC_IMPORT_BUTTON) {
    ScriptFolderView window(FolderViewParts());
    ScriptFolderContext context = FolderContext(window);
    if (id == IDC_EXPORT_BUTTON) {
      kv::ExportScript(context);
    } else {
      kv::ImportScript(context);
    }
    return;
  }
  if (code == BN_CLICKED) RunSoundListCommand(id);
}

// Runs the same import as the button, on a named file, and hands the outcome back to the caller.
ImportOutcome ScriptFolders::ImportFile(TextView scriptFile) {
  ScriptFolderView window(FolderViewParts());
  ScriptFolderContext context = FolderContext(window);
  return ImportScriptFile(context, scriptFile);
}

void ScriptFolders::LockForRun(bool locked) {
  // LockForRun and StartUpDataReady both set this one button, so whichever is called last decides
  // its state.
  EnableControl(GetDlgItem(services_.window, IDC_IMPORT_BUTTON), !locked);
}

void ScriptFolders::StartUpDataReady(bool ready) {
  EnableControl(GetDlgItem(services_.window, IDC_IMPORT_BUTTON), ready);
}

ScriptFolderViewParts ScriptFolders::FolderViewParts() {
  return {services_.window,
          services_.boxes,
          Translated(services_.lookup, editing_texts::kCaption),
          services_.list,
          services_.Control(IDC_SOUND_FILE),
          services_.Control(IDC_IMAGE_LIST),
          services_.Control(IDC_SCRIPT_FILE_NAME),
          services_.Control(IDC_SCRIPT_GROUP),
          parts_.currentOptions,
          parts_.showOptions,
          parts_.chooseBackgroundMethod,
          parts_.clearSendMethod};
}

ScriptFolderContext ScriptFolders::FolderContext(ScriptFolderWindow& window) {
  // languageId is read at this moment, but running is passed on as a function, so it is asked
  // again whenever the import code checks it.
  return ScriptFolderContext{services_.files,         services_.ansi, services_.settings,
                             services_.settingsFiles, window,         services_.lookup,
                             parts_.languageId(),     parts_.running};
}

// The sound page's list buttons: add a sound, remove the entry, listen.
void ScriptFolders::RunSoundListCommand(int id) {
  const HWND combo = services_.Control(IDC_SOUND_FILE);
  ResourceList list = ReadResourceList(combo);
  if (id == IDC_LISTEN_SOUND) return soundList_.Listen(list, parts_.sound());
  if (id == IDC_REMOVE_SOUND) {
    if (soundList_.Delete(list)) ShowResourceList(combo, list);
    return;
  }
  // Any other routed id here is the add button; the dialog opens in the folder of the working
  // script settings file.
  const auto chosen = ChooseFile(services_.window, FileDialog::Open, kSoundFilter,
                                 FolderOf(services_.settingsFiles.WorkingScriptConfig()));
  const std::size_t before = list.entries.size();
  // The selection moves to the newest entry only when Add succeeded and the list actually grew;
  // otherwise the combo is left as it was.
  if (chosen && soundList_.Add(list, *chosen) && list.entries.size() > before) {
    list.selected = list.entries.size() - 1;  // the new entry is the one shown
    ShowResourceList(combo, list);
  }
}

}  // namespace kv::win
