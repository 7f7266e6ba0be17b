#pragma once
// Export (btn3): the script file, its settings file and copies of its sounds
// and pictures into the folder the user chooses.
//
// Beyond the plain order of steps, export keeps three promises:
// - the script file and the settings file are each replaced as a whole
//   (FileStore::ReplaceFileAtomically), never left half-written over a good
//   one; if the script file cannot be written nothing else changes;
// - sounds and pictures that cannot be copied are named in one message after
//   the export, which itself completes;
// - a file already lying in the chosen folder is not copied onto itself.
#include <vector>

#include "core/base/Text.h"
#include "core/settings/ScriptFolderContext.h"

namespace kv {

enum class ExportOutcome {
  NothingToExport,     // the script list is empty
  Cancelled,           // no file chosen, or the user kept the existing file
  ScriptNotWritten,    // the script file could not be written; nothing changed
  SettingsNotWritten,  // the script file was written, its settings were not
  Exported,
};

struct ExportResult {
  ExportOutcome outcome = ExportOutcome::Cancelled;
  Text scriptFile;
  std::vector<Text> filesNotCopied;
};

ExportResult ExportScript(ScriptFolderContext& context);

// The chosen name with ".vks" appended when its file name has no extension.
Text ScriptFileNameOf(TextView chosen);

}  // namespace kv
