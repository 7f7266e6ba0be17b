#pragma once
// The decisions at start-up that rest on the program settings ("HotKey.ini"):
// the interface language and the desktop shortcut.
#include <functional>

#include "core/base/Text.h"
#include "core/settings/SettingsAccess.h"

namespace kv {

// The first start stores the system's language; every start then reads the
// stored ID and takes its language, or Chinese (index 0) when that language's
// file is missing. A stored value that is no whole number counts as "any other
// ID". Returns the language index.
int ChooseInterfaceLanguage(SettingsAccess& settings, TextView programSettings,
                            int systemLanguageId,
                            const std::function<bool(int index)>& languageFileExists);

// The language of the stored ID (DefaultLang/val, "2052" when missing) by
// the same rule, without the first-start write: the program's other windows
// take their language from it when they are created.
int SavedLanguageIndex(SettingsAccess& settings, TextView programSettings,
                       const std::function<bool(int index)>& languageFileExists);

// Creates the shortcut unless CreateIcon/IsYN is "0"; when the question was
// never answered, asks it after creating the shortcut and stores "1" or "0".
void OfferDesktopShortcut(SettingsAccess& settings, TextView programSettings,
                          const std::function<void()>& createShortcut,
                          const std::function<bool()>& askCreateNextTime);

}  // namespace kv
