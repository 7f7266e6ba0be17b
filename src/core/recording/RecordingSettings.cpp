/*
 * Reads and writes the three recorder options as whole-number texts in the "Record" section of the
 * settings store; a value that does not read cleanly keeps its default.
 */
#include "core/recording/RecordingSettings.h"

#include <charconv>
#include <string>

#include "core/language/TextFill.h"

namespace kv {
namespace {

constexpr char16_t kSection[] = u"Record";

// Only whole decimal text counts. "16" gives 16, while "8px", an empty value or a number outside
// int gives the fallback.
int ReadWhole(SettingsStore& settings, TextView key, int fallback) {
  const Text text = settings.Read(kSection, key, u"");
  const std::string narrow(text.begin(), text.end());
  int value = 0;
  const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  return error == std::errc() && end == narrow.data() + narrow.size() && !narrow.empty() ? value
                                                                                         : fallback;
}

}  // namespace

RecordingSettings LoadRecordingSettings(SettingsStore& settings) {
  RecordingSettings values;
  // Only exactly 1 turns the option on; "2" reads as off.
  values.record_moves = ReadWhole(settings, u"RecordMoves", 0) == 1;
  const int tolerance = ReadWhole(settings, u"MoveTolerance", values.move_tolerance);
  // A tolerance outside 1..100 keeps the default of 8: a stored 0 or 200 reads as 8.
  if (tolerance >= 1 && tolerance <= 100) values.move_tolerance = tolerance;
  values.fixed_delay = ReadWhole(settings, u"FixedDelay", 0) == 1;
  return values;
}

void SaveRecordingSettings(SettingsStore& settings, const RecordingSettings& values) {
  // Flags are written as "1" or "0", the only form the loader reads back as on or off.
  settings.Write(kSection, u"RecordMoves", values.record_moves ? u"1" : u"0");
  settings.Write(kSection, u"MoveTolerance", DecimalText(values.move_tolerance));
  settings.Write(kSection, u"FixedDelay", values.fixed_delay ? u"1" : u"0");
}

}  // namespace kv
