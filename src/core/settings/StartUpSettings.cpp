/*
 * Makes the start-up choices of interface language and desktop shortcut from the program settings
 * file. The file checks, the shortcut creation and the question are passed in as callbacks.
 */
#include "core/settings/StartUpSettings.h"

#include <cstdint>

#include "core/settings/InterfaceLanguage.h"
#include "core/settings/LocaleFreeFormat.h"

namespace kv {

int ChooseInterfaceLanguage(SettingsAccess& settings, TextView programSettings,
                            int systemLanguageId,
                            const std::function<bool(int index)>& languageFileExists) {
  // The default "-1" marks an absent value, so a stored "-1" is also replaced by the system ID.
  if (settings.ReadSetting(u"DefaultLang", u"val", u"-1", programSettings) == u"-1") {
    settings.WriteSetting(u"DefaultLang", u"val", programSettings, FormatInteger(systemLanguageId));
  }
  return SavedLanguageIndex(settings, programSettings, languageFileExists);
}

int SavedLanguageIndex(SettingsAccess& settings, TextView programSettings,
                       const std::function<bool(int index)>& languageFileExists) {
  const auto stored =
      ParseInteger(settings.ReadSetting(u"DefaultLang", u"val", u"2052", programSettings));
  // Outside int, a stored number is no language we know: "any other ID".
  const int id = stored && *stored >= INT32_MIN && *stored <= INT32_MAX ? static_cast<int>(*stored)
                                                                        : kEnglishLanguageId;
  const int index = LanguageIndexOfId(id);
  // A language whose file is missing falls back to index 0.
  return languageFileExists(index) ? index : 0;
}

void OfferDesktopShortcut(SettingsAccess& settings, TextView programSettings,
                          const std::function<void()>& createShortcut,
                          const std::function<bool()>& askCreateNextTime) {
  if (settings.ReadSetting(u"CreateIcon", u"IsYN", u"", programSettings) == u"0") return;
  createShortcut();
  // The value is read again after createShortcut, and only an empty one asks the question, so a
  // stored "1" keeps creating the shortcut without asking.
  if (!settings.ReadSetting(u"CreateIcon", u"IsYN", u"", programSettings).empty()) return;
  settings.WriteSetting(u"CreateIcon", u"IsYN", programSettings, askCreateNextTime() ? u"1" : u"0");
}

}  // namespace kv
