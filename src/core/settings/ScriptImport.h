#pragma once
// Import (btn4): a script file and the settings of its folder.
//
// Everything is read and checked first (PrepareImport) and only then shown
// (ApplyImport), so a file that cannot be read, or settings that cannot be
// reached, leave the script list, the lists and the options as they were.
#include <optional>
#include <vector>

#include "core/base/Text.h"
#include "core/settings/ScriptFile.h"
#include "core/settings/ScriptFolderContext.h"
#include "core/settings/ScriptOptions.h"

namespace kv {

struct ImportPlan {
  std::vector<Text> lines;  // empty when the script's language is refused
  Text scriptName;          // the file name without its folder
  Text settingsFile;        // the new WorkingScriptConfig
  std::vector<Text> soundNames;
  std::vector<Text> imageNames;
  ScriptOptions options;
  bool otherLanguage = false;  // DefaultLang differs from the interface language
};

struct PreparedImport {
  ScriptReadStatus status = ScriptReadStatus::Missing;
  std::optional<ImportPlan> plan;  // set when status is Read
};

PreparedImport PrepareImport(ScriptFolderContext& context, TextView scriptFile);
void ApplyImport(ScriptFolderContext& context, const ImportPlan& plan);

enum class ImportOutcome { Cancelled, NotRead, Imported, OtherLanguage, RefusedWhileRunning };

// The dialog, then PrepareImport and ApplyImport; a file that cannot be read
// is named in a message and changes nothing. A script that is running is
// never replaced: the run hot key can start one while the dialog is open,
// so the import asks again once a file is chosen, and says why it stopped.
ImportOutcome ImportScript(ScriptFolderContext& context);

// The same for a file named without the dialog (a command line's script):
// refused while a script runs, a file that cannot be read named in a message.
ImportOutcome ImportScriptFile(ScriptFolderContext& context, TextView scriptFile);

}  // namespace kv
