#pragma once
// The recorder's options as the user left them: section "Record" of
// "HotKey.ini", keys "RecordMoves" (0 or 1), "MoveTolerance" (pixels) and
// "FixedDelay" (0 or 1: every line takes the delay box's value).
#include <array>

#include "core/platform/SettingsStore.h"

namespace kv {

struct RecordingSettings {
  bool record_moves = false;
  int move_tolerance = 8;
  bool fixed_delay = false;
  friend bool operator==(const RecordingSettings&, const RecordingSettings&) = default;
};

// The tolerances the menu offers.
inline constexpr std::array<int, 5> kMoveTolerances = {2, 4, 8, 16, 32};

// Missing or unreadable values read as the defaults; a tolerance outside
// 1..100 pixels as the default.
RecordingSettings LoadRecordingSettings(SettingsStore& settings);
void SaveRecordingSettings(SettingsStore& settings, const RecordingSettings& values);

}  // namespace kv
