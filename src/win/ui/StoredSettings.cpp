/*
 * Reads one program setting through a settings access rooted in the program folder, and answers
 * with the given default when the settings folder fails.
 */
#include "win/ui/StoredSettings.h"

#include "win/base/ProgramFolder.h"
#include "win/base/WideText.h"

namespace kv::win {

// settings_ is built from files_, ansi_ and paths_, which are declared before it and so already
// exist here.
StoredSettings::StoredSettings()
    : paths_(FromWide(ProgramFolder())), settings_(files_, ansi_, paths_.ProgramFolder()) {}

Text StoredSettings::Read(TextView section, TextView key, TextView defaultValue) {
  try {
    return settings_.ReadSetting(section, key, defaultValue, paths_.ProgramSettings());
  } catch (const SettingsFolderError&) {
    // Only a settings-folder error turns into the default; any other exception from ReadSetting
    // reaches the caller.
    return Text(defaultValue);
  }
}

}  // namespace kv::win
