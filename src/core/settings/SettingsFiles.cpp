/*
 * Derives the fixed settings paths from the program folder, and the script-folder settings path
 * from a script's folder.
 */
#include "core/settings/SettingsFiles.h"

#include "core/settings/PathText.h"

namespace kv {

// Members initialise in declaration order, and these joins rely on it.
SettingsFiles::SettingsFiles(TextView programFolder)
    : programFolder_(WithoutTrailingSeparators(programFolder)),
      programSettings_(JoinPath(programFolder_, kProgramSettingsName)),
      defaultScriptConfig_(JoinPath(programFolder_, kDefaultScriptConfigName)),
      workingScriptConfig_(defaultScriptConfig_) {}

Text ScriptFolderSettingsOf(TextView scriptFile) {
  return JoinPath(FolderOf(scriptFile), kScriptFolderSettingsName);
}

}  // namespace kv
