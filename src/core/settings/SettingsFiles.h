#pragma once
// Which INI files are in force: the program settings "HotKey.ini" beside the
// program, which never moves, and the WorkingScriptConfig, the per-script
// settings file that export and import switch between script folders.
#include "core/base/Text.h"

namespace kv {

inline constexpr char16_t kProgramSettingsName[] = u"HotKey.ini";
inline constexpr char16_t kDefaultScriptConfigName[] = u"script\\ScriptConfig.ini";
inline constexpr char16_t kScriptFolderSettingsName[] = u"SaveToscriptFileName.ini";

class SettingsFiles {
 public:
  // Starts with the WorkingScriptConfig "script\ScriptConfig.ini" beside the program.
  explicit SettingsFiles(TextView programFolder);

  const Text& ProgramFolder() const { return programFolder_; }
  const Text& ProgramSettings() const { return programSettings_; }
  const Text& WorkingScriptConfig() const { return workingScriptConfig_; }
  const Text& DefaultScriptConfig() const { return defaultScriptConfig_; }

  void SwitchWorkingScriptConfig(TextView settingsFile) {
    workingScriptConfig_ = Text(settingsFile);
  }

 private:
  Text programFolder_;
  Text programSettings_;
  Text defaultScriptConfig_;
  Text workingScriptConfig_;
};

// "SaveToscriptFileName.ini" in the folder of `scriptFile`.
Text ScriptFolderSettingsOf(TextView scriptFile);

}  // namespace kv
