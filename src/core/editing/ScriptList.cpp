/*
 * Implements the ScriptList operations on the lines vector. Each helper checks its indices, so a
 * stale or out-of-range index changes nothing. Removals reset the selection and pull top_index
 * back into range.
 */
#include "core/editing/ScriptList.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kv {
namespace {

// The first visible line must be a line of the list (0 for an empty list).
void KeepTopIndexInRange(ScriptList& list) {
  const std::size_t last = list.lines.empty() ? 0 : list.lines.size() - 1;
  list.top_index = std::min(list.top_index, last);
}

std::vector<ScriptLine>::iterator At(ScriptList& list, std::size_t index) {
  return list.lines.begin() + static_cast<std::ptrdiff_t>(index);
}

}  // namespace

std::optional<std::size_t> SelectedLine(const ScriptList& list) {
  if (list.selected && *list.selected < list.lines.size()) return list.selected;
  return std::nullopt;
}

std::size_t InsertionPoint(const ScriptList& list) {
  const auto selected = SelectedLine(list);
  return selected ? *selected + 1 : 0;
}

void InsertAtInsertionPoint(ScriptList& list, ScriptLine line) {
  list.lines.insert(At(list, InsertionPoint(list)), std::move(line));
}

void MoveLine(ScriptList& list, std::size_t from, std::size_t to) {
  const std::size_t count = list.lines.size();
  if (from >= count || to >= count || from == to) return;
  // After the erase, `to` indexes the shortened list: moving 0 to 2 in A,B,C,D gives B,C,A,D.
  ScriptLine moving = std::move(list.lines[from]);
  list.lines.erase(At(list, from));
  list.lines.insert(At(list, to), std::move(moving));
}

void RemoveLine(ScriptList& list, std::size_t index) {
  if (index >= list.lines.size()) return;
  list.lines.erase(At(list, index));
  list.selected.reset();
  // Removing a line can leave top_index past the end. For example, after five lines become four, a
  // top_index of 4 drops to 3.
  KeepTopIndexInRange(list);
}

void ClearLines(ScriptList& list) { ReplaceAllLines(list, {}); }

void ReplaceAllLines(ScriptList& list, std::vector<ScriptLine> lines) {
  list.lines = std::move(lines);
  list.selected.reset();
  list.top_index = 0;
}

}  // namespace kv
