/*
 * Builds the seed rows for the Keyboard table as "name,code" strings: letters, then digits, then
 * F1 to F24, then the named keys in table order. Letters and digits use their own character codes,
 * function keys count up from 112, and the named keys carry the codes from the table.
 */
#include "KeyboardSeed.h"

#include <utility>

namespace kv::server {
namespace {

using NamedKey = std::pair<const char*, int>;

// Navigation, editing and lock keys, then the numeric pad, punctuation,
// media and browser keys, and the modifiers last.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", 13},
    {"Space", 32},
    {"Tab", 9},
    {"Esc", 27},
    {"Backspace", 8},
    {"Insert", 45},
    {"Delete", 46},
    {"Home", 36},
    {"End", 35},
    {"PageUp", 33},
    {"PageDown", 34},
    {"Left", 37},
    {"Up", 38},
    {"Right", 39},
    {"Down", 40},
    {"CapsLock", 20},
    {"NumLock", 144},
    {"ScrollLock", 145},
    {"PrintScreen", 44},
    {"Pause", 19},
    {"Apps", 93},
    {"Num0", 96},
    {"Num1", 97},
    {"Num2", 98},
    {"Num3", 99},
    {"Num4", 100},
    {"Num5", 101},
    {"Num6", 102},
    {"Num7", 103},
    {"Num8", 104},
    {"Num9", 105},
    {"Num*", 106},
    {"Num+", 107},
    {"Num-", 109},
    {"Num.", 110},
    {"Num/", 111},
    {"Semicolon", 186},
    {"Equals", 187},
    {"Comma", 188},
    {"Minus", 189},
    {"Period", 190},
    {"Slash", 191},
    {"Backquote", 192},
    {"LeftBracket", 219},
    {"Backslash", 220},
    {"RightBracket", 221},
    {"Quote", 222},
    {"VolumeMute", 173},
    {"VolumeDown", 174},
    {"VolumeUp", 175},
    {"MediaNext", 176},
    {"MediaPrevious", 177},
    {"MediaStop", 178},
    {"MediaPlayPause", 179},
    {"LaunchMail", 180},
    {"LaunchMedia", 181},
    {"LaunchApp1", 182},
    {"LaunchApp2", 183},
    {"BrowserBack", 166},
    {"BrowserForward", 167},
    {"BrowserRefresh", 168},
    {"BrowserStop", 169},
    {"BrowserSearch", 170},
    {"BrowserFavorites", 171},
    {"BrowserHome", 172},
    {"Shift", 16},
    {"Ctrl", 17},
    {"Alt", 18},
    {"LeftShift", 160},
    {"RightShift", 161},
    {"LeftCtrl", 162},
    {"RightCtrl", 163},
    {"LeftAlt", 164},
    {"RightAlt", 165},
    {"LeftWin", 91},
    {"RightWin", 92},
};

// Formats one row, so "F5" with 116 gives "F5,116".
std::string Row(const std::string& name, int code) { return name + "," + std::to_string(code); }

}  // namespace

std::vector<std::string> KeyboardSeedRows() {
  std::vector<std::string> rows;
  // A char converts to its character code, so 'A' yields "A,65" and 'Q' yields "Q,81".
  for (char c = 'A'; c <= 'Z'; ++c) rows.push_back(Row(std::string(1, c), c));
  // Digits work the same way: '0' yields "0,48" and '9' yields "9,57".
  for (char c = '0'; c <= '9'; ++c) rows.push_back(Row(std::string(1, c), c));
  // Function keys are contiguous: f=1 gives F1 at 112, f=12 gives F12 at 123 and f=24 gives F24 at
  // 135.
  for (int f = 1; f <= 24; ++f) rows.push_back(Row("F" + std::to_string(f), 111 + f));
  // The table is appended as it stands, after the 60 generated rows.
  for (const auto& [name, code] : kNamedKeys) rows.push_back(Row(name, code));
  return rows;
}

}  // namespace kv::server
