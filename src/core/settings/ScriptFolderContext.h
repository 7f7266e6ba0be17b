#pragma once
// Everything export and import work with, handed in by the main window.
#include <functional>

#include "language/TextLookup.h"
#include "platform/AnsiCodePage.h"
#include "platform/FileStore.h"
#include "settings/ScriptFolderWindow.h"
#include "settings/SettingsAccess.h"
#include "settings/SettingsFiles.h"

namespace kv {

struct ScriptFolderContext {
  FileStore& files;
  AnsiCodePage& ansi;
  SettingsAccess& settings;
  SettingsFiles& settingsFiles;
  ScriptFolderWindow& window;
  TextLookup lookup;
  // The ID of the current interface language (LanguageIdOfIndex).
  int languageId = 2052;
  // True while a script runs; empty: never.
  std::function<bool()> scriptRunning = {};
};

inline constexpr char16_t kSoundSection[] = u"sound";
inline constexpr char16_t kImageSection[] = u"Image";

}  // namespace kv
