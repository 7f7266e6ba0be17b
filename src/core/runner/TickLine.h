#pragma once
// A line read for one tick: its fields, what field 0 says, its send method
// and every number its kind reads, checked before anything is done. A line
// that lacks a field its kind reads, or holds a non-number where a number
// belongs, gives nullopt, so the tick can refuse it as a whole instead of
// failing halfway through its action.
#include <cstdint>
#include <optional>

#include "core/base/Text.h"
#include "core/input/SendTypes.h"
#include "core/platform/PlatformTypes.h"
#include "core/runner/ExecutionMode.h"
#include "core/runner/RunnerHost.h"
#include "core/runner/TickKeywords.h"
#include "core/script/LineFields.h"
#include "core/script/LineVocabulary.h"

namespace kv {

struct TickLine {
  LineFields fields;
  bool second_level = false;
  ActionTests tests;
  // Field 0 contains the jump keyword in either level's form.
  bool any_jump = false;
  // nullopt: the line has no send method (jumps, and sub-procedure starts in
  // Sequential mode), so it performs no action.
  std::optional<SendMethod> method;
  std::int32_t loop_count = 1;  // 0 = endless
  // Key lines.
  KeyCode key = 0;
  std::optional<ModifierKey> modifier;
  // Mouse lines: the MouseType item (nullopt for an unknown text), the own
  // point (fields 2, 3) and for drags the drop point (fields 6, 7).
  std::optional<MouseTypeItem> mouse_action;
  bool drag = false;
  bool floating = false;
  Point own;
  Point to;
  // Find-image lines.
  SearchArea area;
  // Pick-colour lines: the point to read.
  Point colour_point;
};

// A whole number in the locale-free form of lines; nullopt for anything else
// (fractions, blanks inside, out of the 32-bit range).
std::optional<std::int32_t> ParseWholeNumber(TextView text);

std::optional<TickLine> ReadTickLine(TextView line_text, const TickVocabulary& words,
                                     ExecutionMode mode);

}  // namespace kv
