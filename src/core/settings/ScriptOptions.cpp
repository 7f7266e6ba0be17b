/*
 * Reads and writes a script's options as INI keys. Both directions walk the same tables of
 * sections, keys and ScriptOptions member pointers, so a box listed in kBoxOptions is both read
 * and written. Reading parses each value leniently, falling back to off or 0. Writing turns each
 * option, plus the interface language id, into a SettingWrite for an export to write in one batch.
 */
#include "core/settings/ScriptOptions.h"

#include <algorithm>

#include "core/script/NumberFormat.h"
#include "core/settings/LocaleFreeFormat.h"

namespace kv {
namespace {

struct BoxOption {
  OptionKey key;
  // A pointer to a bool member, so one loop can read or set any box through options.*member.
  bool ScriptOptions::*member;
};

// The tick-box options, as data: the reader and the writer walk one table.
constexpr std::array<BoxOption, 6> kBoxOptions = {{
    {kColorFindPictKey, &ScriptOptions::colorFindPict},
    {kAutoAddRandomKey, &ScriptOptions::autoAddRandom},
    {kIsUseHouTaiFindImageKey, &ScriptOptions::isUseHouTaiFindImage},
    {kAutoChangScriptSendTypeKey, &ScriptOptions::autoChangScriptSendType},
    {kChangExeTypeKey, &ScriptOptions::changExeType},
    {kSchckbx1Key, &ScriptOptions::schckbx1},
}};

struct ToleranceOption {
  const char16_t* key;
  int ColorTolerance::*member;
};

constexpr std::array<ToleranceOption, 3> kToleranceOptions = {{
    {u"r_color", &ColorTolerance::red},
    {u"g_color", &ColorTolerance::green},
    {u"b_color", &ColorTolerance::blue},
}};

// Only exactly "1" ticks a box; "true", " 1" or "2" read as off.
bool IsTicked(const Text& value) { return value == u"1"; }
Text TickText(bool ticked) { return ticked ? u"1" : u"0"; }

int ToleranceOf(const Text& value) {
  const auto number = ParseInteger(value);
  if (!number) return 0;
  // Clamped as a 64-bit value before narrowing, so "300" reads as 255 and "-5" as 0 without
  // overflowing int.
  return static_cast<int>(std::clamp<std::int64_t>(*number, 0, 255));
}

double PauseOf(const Text& value) {
  const auto seconds = ParseNumber(value);
  // Zero, negative and unparsable values all give 0; e.g. "0.5" stays 0.5 and "-1" gives 0.
  return seconds && *seconds > 0 ? *seconds : 0;
}

}  // namespace

ScriptOptions ReadScriptOptions(SettingsAccess& settings, TextView file) {
  ScriptOptions options;
  for (const BoxOption& box : kBoxOptions) {
    options.*box.member = IsTicked(settings.ReadSetting(box.key.section, box.key.key, u"0", file));
  }
  for (const ToleranceOption& colour : kToleranceOptions) {
    options.tolerance.*colour.member =
        ToleranceOf(settings.ReadSetting(kToleranceSection, colour.key, u"0", file));
  }
  // The index pairs each fliteSysKey slot with the key name at the same position in
  // kFliteSysKeyNames.
  for (std::size_t i = 0; i < kBlockedSystemKeyCount; ++i) {
    options.fliteSysKey[i] =
        IsTicked(settings.ReadSetting(kFliteSysKeySection, kFliteSysKeyNames[i], u"0", file));
  }
  options.dbClickSleepTime = PauseOf(
      settings.ReadSetting(kDbClickSleepTimeKey.section, kDbClickSleepTimeKey.key, u"0", file));
  return options;
}

std::vector<SettingWrite> ScriptOptionWrites(const ScriptOptions& options, int languageId) {
  std::vector<SettingWrite> writes;
  for (const BoxOption& box : kBoxOptions) {
    writes.push_back({box.key.section, box.key.key, TickText(options.*box.member)});
  }
  for (const ToleranceOption& colour : kToleranceOptions) {
    writes.push_back(
        {kToleranceSection, colour.key, FormatInteger(options.tolerance.*colour.member)});
  }
  for (std::size_t i = 0; i < kBlockedSystemKeyCount; ++i) {
    writes.push_back({kFliteSysKeySection, kFliteSysKeyNames[i], TickText(options.fliteSysKey[i])});
  }
  writes.push_back({kDbClickSleepTimeKey.section, kDbClickSleepTimeKey.key,
                    FormatNumber(options.dbClickSleepTime)});
  // Written last; on import, ReadScriptLanguage reads this key back.
  writes.push_back({kScriptLanguageKey.section, kScriptLanguageKey.key, FormatInteger(languageId)});
  return writes;
}

Text ReadScriptLanguage(SettingsAccess& settings, TextView file) {
  // Defaults to "2052", the same as the default languageId in ScriptFolderContext, so a file
  // without the key counts as that language.
  return settings.ReadSetting(kScriptLanguageKey.section, kScriptLanguageKey.key, u"2052", file);
}

bool WriteOption(SettingsAccess& settings, TextView file, OptionKey key, bool ticked) {
  // A single immediate write to the given file, not part of a batch; true when it succeeded.
  return settings.WriteSetting(key.section, key.key, file, TickText(ticked));
}

}  // namespace kv
