/*
 * Writes the script list to a chosen .vks file, copies each listed sound and picture into that
 * file's folder, and writes their keys and the script options into the folder's settings file.
 * ExportScript drives the steps in order: ask for a path, confirm any overwrite, replace the
 * script file, gather copies and writes through CopyResources and ScriptOptionWrites, then write
 * all settings in one call. The working settings file switches to the new folder's only when that
 * write succeeds. Copy failures are gathered and shown together at the end.
 */
#include "core/settings/ScriptExport.h"

#include "core/settings/PathText.h"
#include "core/settings/ProgramRelativePath.h"
#include "core/settings/ScriptFile.h"
#include "core/settings/ScriptFolderMessages.h"
#include "core/settings/ScriptOptions.h"

namespace kv {
namespace {

// The settings writes and failed copies that the resource lists add.
struct ResourceCopies {
  // Collected across both sections and the options, so that one WriteSettings call writes them
  // all.
  std::vector<SettingWrite> writes;
  std::vector<Text> notCopied;
};

// Reads each name's stored path from the current working settings file, copies that file into the
// script folder and queues a write of the copy's path under the same key.
void CopyResources(ScriptFolderContext& context, const char16_t* section,
                   const std::vector<Text>& names, TextView scriptFolder, ResourceCopies& copies) {
  const Text& program = context.settingsFiles.ProgramFolder();
  for (const Text& name : names) {
    const Text stored = context.settings.ReadSetting(section, name, u"",
                                                     context.settingsFiles.WorkingScriptConfig());
    // An empty value gives nothing to copy, and the key is left out of the new settings file.
    if (stored.empty()) continue;
    // Stored paths are relative to the program folder; resolving only
    // relative ones keeps an absolute path with ".\" in it (or a "..\")
    // pointing where it pointed.
    const Text source = ResolvePath(program, stored);
    if (!context.files.FileExists(source)) continue;  // left out without a message
    const Text copy = JoinPath(scriptFolder, FileNameOf(source));
    // The copy is skipped when source and destination compare equal ignoring case, e.g. when
    // exporting into the folder the sounds already lie in. The write below is queued whether or
    // not the copy succeeded.
    if (!EqualIgnoringCase(source, copy) && !context.files.CopyFile(source, copy)) {
      copies.notCopied.push_back(copy);
    }
    // The queued value is stored relative to the program folder, in the same form the resource
    // lists read back.
    copies.writes.push_back({section, name, ProgramRelativePath(program, copy)});
  }
}

// Example: head "X" with lines {"a", "b"} gives "X\r\na\r\nb", with no trailing line break.
Text JoinedLines(Text head, const std::vector<Text>& lines) {
  for (const Text& line : lines) head += u"\r\n" + line;
  return head;
}

}  // namespace

Text ScriptFileNameOf(TextView chosen) {
  return HasExtension(chosen) ? Text(chosen) : Text(chosen) + u".vks";
}

ExportResult ExportScript(ScriptFolderContext& context) {
  ExportResult result;
  const std::vector<Text> lines = context.window.ScriptLines();
  // An empty list returns before any dialog opens.
  if (lines.empty()) {
    result.outcome = ExportOutcome::NothingToExport;
    return result;
  }
  const auto chosen = context.window.ChooseExportPath();
  // Cancelled is the default outcome, so this and the next early return need no assignment; an
  // empty chosen name counts as cancel.
  if (!chosen || chosen->empty()) return result;
  // Resolved once, so the existence check, the write and the folder derived below all use the same
  // absolute path.
  result.scriptFile = context.settings.Resolve(ScriptFileNameOf(*chosen));
  if (context.files.FileExists(result.scriptFile) &&
      !context.window.AskYesNo(Translated(context.lookup, kFileExistsQuestion))) {
    return result;
  }
  // If this fails, nothing else has been touched yet: no files copied and the working settings
  // file unchanged.
  if (!context.files.ReplaceFileAtomically(result.scriptFile, EncodeScriptFile(lines))) {
    result.outcome = ExportOutcome::ScriptNotWritten;
    context.window.ShowInformation(Translated(context.lookup, kScriptNotWritten) +
                                   result.scriptFile);
    return result;
  }

  const Text scriptFolder = FolderOf(result.scriptFile);
  const Text newConfig = ScriptFolderSettingsOf(result.scriptFile);
  ResourceCopies copies;
  // Sounds are queued first, then images, then the options.
  CopyResources(context, kSoundSection, context.window.SoundNames(), scriptFolder, copies);
  CopyResources(context, kImageSection, context.window.ImageNames(), scriptFolder, copies);
  for (SettingWrite& write :
       ScriptOptionWrites(context.window.CurrentOptions(), context.languageId)) {
    copies.writes.push_back(std::move(write));
  }
  result.filesNotCopied = std::move(copies.notCopied);

  // All keys go in as one replacement of the file; only a folder whose
  // settings are really there becomes the working one.
  if (context.settings.WriteSettings(newConfig, copies.writes)) {
    context.settingsFiles.SwitchWorkingScriptConfig(newConfig);
    result.outcome = ExportOutcome::Exported;
  } else {
    result.outcome = ExportOutcome::SettingsNotWritten;
    context.window.ShowInformation(Translated(context.lookup, kSettingsNotWritten) + newConfig);
  }
  // Shown after the settings outcome, whichever it was, because the copies were attempted either
  // way.
  if (!result.filesNotCopied.empty()) {
    context.window.ShowInformation(
        JoinedLines(Translated(context.lookup, kFilesNotCopied), result.filesNotCopied));
  }
  return result;
}

}  // namespace kv
