#pragma once
// The program settings ("HotKey.ini") as the program's secondary windows read
// them when they open: each takes the skin from there, which the main window
// writes as soon as the user picks one. (The interface language is fixed for
// a run; the main window hands it to the windows it opens.)
#include "core/settings/SettingsAccess.h"
#include "core/settings/SettingsFiles.h"
#include "win/settings/Win32FileStore.h"

namespace kv::win {

class StoredSettings {
 public:
  StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  // The value, or `defaultValue` when it is missing or cannot be read.
  Text Read(TextView section, TextView key, TextView defaultValue);
  SettingsAccess& Access() { return settings_; }
  FileStore& Files() { return files_; }
  const SettingsFiles& Paths() const { return paths_; }

 private:
  Win32FileStore files_;
  Win32AnsiCodePage ansi_;
  SettingsFiles paths_;
  SettingsAccess settings_;
};

}  // namespace kv::win
