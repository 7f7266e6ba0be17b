#pragma once
// The per-script options kept in a script's settings file, and how they are
// read from it and written to it.
#include <array>
#include <vector>

#include "core/base/Text.h"
#include "core/settings/SettingsAccess.h"

namespace kv {

// The six system keys a run can block, in the order of their check boxes.
enum class BlockedSystemKey { AltTab, AltEsc, CtrlEsc, AltF4, AltSpace, LRwin };
inline constexpr std::size_t kBlockedSystemKeyCount = 6;

struct ColorTolerance {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const ColorTolerance&, const ColorTolerance&) = default;
};

struct ScriptOptions {
  bool colorFindPict = false;  // ColorFindPict/YesNo
  ColorTolerance tolerance;    // SetFindPictRang/r_color, g_color, b_color
  std::array<bool, kBlockedSystemKeyCount> fliteSysKey{};  // FliteSysKey/AltTab ... LRwin
  double dbClickSleepTime = 0;                             // DbClickSleepTime/Val, seconds
  bool autoAddRandom = false;                              // AutoAddRandom/Val
  bool isUseHouTaiFindImage = false;                       // IsUseHouTaiFindImage/val
  bool autoChangScriptSendType = false;                    // AutoChangScriptSendType/val
  bool changExeType = false;                               // ChangExeType/val
  bool schckbx1 = false;                                   // schckbx1/val
  friend bool operator==(const ScriptOptions&, const ScriptOptions&) = default;
};

// Reads every option; a missing file or key reads as off / 0. Only "1" ticks
// a box. A tolerance that is no whole number reads as 0 and is held to
// 0..255; a pause that is no plain decimal number (or is negative) reads as 0.
ScriptOptions ReadScriptOptions(SettingsAccess& settings, TextView file);

// Every option as the writes an export makes, "1"/"0" for the boxes, the
// tolerance and the pause as locale-free decimals, and DefaultLang/val.
std::vector<SettingWrite> ScriptOptionWrites(const ScriptOptions& options, int languageId);

// The value read for DefaultLang/val (default "2052").
Text ReadScriptLanguage(SettingsAccess& settings, TextView file);

// The keys of the single options the window writes the moment they change.
struct OptionKey {
  const char16_t* section;
  const char16_t* key;
};
inline constexpr OptionKey kColorFindPictKey{u"ColorFindPict", u"YesNo"};
inline constexpr OptionKey kAutoAddRandomKey{u"AutoAddRandom", u"Val"};
inline constexpr OptionKey kIsUseHouTaiFindImageKey{u"IsUseHouTaiFindImage", u"val"};
inline constexpr OptionKey kAutoChangScriptSendTypeKey{u"AutoChangScriptSendType", u"val"};
inline constexpr OptionKey kChangExeTypeKey{u"ChangExeType", u"val"};
inline constexpr OptionKey kSchckbx1Key{u"schckbx1", u"val"};
inline constexpr OptionKey kDbClickSleepTimeKey{u"DbClickSleepTime", u"Val"};
inline constexpr OptionKey kScriptLanguageKey{u"DefaultLang", u"val"};
inline constexpr char16_t kToleranceSection[] = u"SetFindPictRang";
inline constexpr char16_t kFliteSysKeySection[] = u"FliteSysKey";
inline constexpr std::array<const char16_t*, kBlockedSystemKeyCount> kFliteSysKeyNames = {
    u"AltTab", u"AltEsc", u"CtrlEsc", u"AltF4", u"AltSpace", u"LRwin"};

// Writes one option the moment it changes: "1" or "0" to the working file.
bool WriteOption(SettingsAccess& settings, TextView file, OptionKey key, bool ticked);

}  // namespace kv
