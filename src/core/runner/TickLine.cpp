#include "core/runner/TickLine.h"

#include <cmath>
#include <limits>

#include "core/input/MethodOfLine.h"
#include "core/script/NumberFormat.h"
#include "core/script/SplitLine.h"
#include "core/script/TrimText.h"

namespace kv {

namespace {

bool ReadWhole(const LineFields& fields, std::size_t index, std::int32_t& value) {
  if (index >= fields.size()) return false;
  const auto number = ParseWholeNumber(fields[index]);
  if (!number) return false;
  value = *number;
  return true;
}

bool ReadPoint(const LineFields& fields, std::size_t x, std::size_t y, Point& point) {
  return ReadWhole(fields, x, point.x) && ReadWhole(fields, y, point.y);
}

std::optional<SendMethod> MethodOf(const TickLine& line, const LineVocabulary& vocabulary,
                                   ExecutionMode mode) {
  if (line.any_jump) return std::nullopt;
  if (line.tests.sub_proc && mode == ExecutionMode::Sequential) return std::nullopt;
  return MethodOfLine(line.fields, vocabulary.send_type_captions);
}

bool ReadKey(TickLine& line) {
  if (line.fields.size() < 4) return false;
  line.modifier = ModifierKeyOf(TrimBlanksAndControls(line.fields[1]));
  return ReadWhole(line.fields, 3, line.key);
}

bool ReadMouse(TickLine& line, const LineVocabulary& vocabulary) {
  const LineFields& f = line.fields;
  if (f.size() < 4) return false;
  line.mouse_action = FindMouseTypeItem(vocabulary.mouse_types, TrimBlanksAndControls(f[1]));
  line.drag = line.mouse_action == MouseTypeItem::Drag;
  if (line.drag) return ReadPoint(f, 2, 3, line.own) && ReadPoint(f, 6, 7, line.to);
  line.floating = f[2] == u"-1" || f[3] == u"-1";
  return line.floating || ReadPoint(f, 2, 3, line.own);
}

bool ReadArea(TickLine& line) {
  if (line.fields.size() < 9) return true;
  SearchArea area;
  if (!ReadWhole(line.fields, 2, area.left) || !ReadWhole(line.fields, 3, area.top) ||
      !ReadWhole(line.fields, 6, area.right) || !ReadWhole(line.fields, 7, area.bottom)) {
    return false;
  }
  if (area.left >= 0 && area.top >= 0 && area.right >= 0 && area.bottom >= 0) line.area = area;
  return true;
}

bool ReadKindFields(TickLine& line, const LineVocabulary& vocabulary) {
  const ActionTests& t = line.tests;
  const std::size_t n = line.fields.size();
  if (t.key && !ReadKey(line)) return false;
  if (t.mouse_point && !ReadMouse(line, vocabulary)) return false;
  if (t.text && n < 3) return false;
  if (t.sound && n < 2) return false;
  if (t.pick_colour && !ReadPoint(line.fields, 2, 3, line.colour_point)) return false;
  if (t.find_image && (n < 2 || !ReadArea(line))) return false;
  return true;
}

}  // namespace

std::optional<std::int32_t> ParseWholeNumber(TextView text) {
  const auto number = ParseNumber(text);
  if (!number || std::floor(*number) != *number) return std::nullopt;
  if (*number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*number);
}

std::optional<TickLine> ReadTickLine(TextView line_text, const TickVocabulary& words,
                                     ExecutionMode mode) {
  const LineVocabulary& vocabulary = words.vocabulary;
  TickLine line;
  line.fields = SplitLine(line_text);
  const TextView action = FieldAt(line.fields, ActionField);
  line.second_level = IsSecondLevelAction(action, vocabulary);
  line.tests = TestAction(action, words.Of(line.second_level));
  line.any_jump = Contains(action, words.jump_keyword);
  line.method = MethodOf(line, vocabulary, mode);
  // Jump and sub-procedure lines carry no LoopCount; every other line is
  // counted by the completion step.
  if (!line.any_jump && !line.tests.sub_proc &&
      !ReadWhole(line.fields, LoopCountField, line.loop_count)) {
    return std::nullopt;
  }
  if (!ReadKindFields(line, vocabulary)) return std::nullopt;
  return line;
}

}  // namespace kv
