/*
 * Adapts the main window's controls to ScriptFolderWindow for export and import. It passes each
 * request to a file dialog, a message box, the script list or a combo box held in its parts.
 */
#include "win/ui/ScriptFolderView.h"

#include "core/editing/ScriptList.h"
#include "win/base/ProgramFolder.h"
#include "win/ui/DialogControls.h"
#include "win/ui/FileDialogs.h"

namespace kv::win {
namespace {

// A display text and a pattern, each null-terminated, with the final extra null ending the filter
// list.
constexpr wchar_t kScriptFilter[] = L"*.vks\0*.vks\0";

}  // namespace

std::optional<Text> ScriptFolderView::ChooseExportPath() {
  // Both dialogs open in the program's folder.
  return ChooseFile(parts_.owner, FileDialog::Save, kScriptFilter, ProgramFolder());
}

std::optional<Text> ScriptFolderView::ChooseImportPath() {
  return ChooseFile(parts_.owner, FileDialog::Open, kScriptFilter, ProgramFolder());
}

bool ScriptFolderView::AskYesNo(TextView question) {
  // Only Yes counts as true. Any other answer, such as closing the box, is a no.
  return parts_.boxes.AskYesNo(parts_.caption, question, DefaultButton::First) ==
         MessageBoxAnswer::Yes;
}

void ScriptFolderView::ShowInformation(TextView text) {
  parts_.boxes.ShowInformation(parts_.caption, text);
}

void ScriptFolderView::ReplaceScriptLines(const std::vector<Text>& lines) {
  // The new lines are put into an empty ScriptList and shown, replacing every line in the list
  // box.
  ScriptList script;
  ReplaceAllLines(script, lines);
  parts_.list.Show(script);
}

std::vector<Text> ScriptFolderView::SoundNames() { return ComboItems(parts_.soundList); }

std::vector<Text> ScriptFolderView::ImageNames() { return ComboItems(parts_.imageList); }

void ScriptFolderView::ReplaceResourceLists(const std::vector<Text>& sounds,
                                            const std::vector<Text>& images) {
  FillCombo(parts_.soundList, sounds);
  FillCombo(parts_.imageList, images);
}

void ScriptFolderView::ShowScriptName(TextView name) { ShowControlText(parts_.scriptName, name); }

void ScriptFolderView::SetScriptGroupCaption(TextView caption) {
  ShowControlText(parts_.scriptGroup, caption);
}

}  // namespace kv::win
