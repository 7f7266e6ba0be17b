#pragma once
// Everything export and import work with, handed in by the main window.
#include <functional>

#include "core/language/TextLookup.h"
#include "core/platform/AnsiCodePage.h"
#include "core/platform/FileStore.h"
#include "core/settings/ScriptFolderWindow.h"
#include "core/settings/SettingsAccess.h"
#include "core/settings/SettingsFiles.h"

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
