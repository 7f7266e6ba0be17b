#pragma once
// The script list as the main window shows it: the lines, the selected line
// and the first visible line. The window copies its list into this, lets the
// editing code change it, and shows the result; the lines are the whole
// script.
#include <cstddef>
#include <optional>
#include <vector>

#include "core/script/ScriptLine.h"

namespace kv {

struct ScriptList {
  std::vector<ScriptLine> lines;
  std::optional<std::size_t> selected;  // nullopt: no line selected
  std::size_t top_index = 0;            // the first visible line

  friend bool operator==(const ScriptList&, const ScriptList&) = default;
};

// The selected line when it exists; a selection past the end (the window and
// the model out of step) counts as none, so no command touches a line that
// is not there.
std::optional<std::size_t> SelectedLine(const ScriptList& list);

// Where adders and the copy to the next line put a new line: directly below
// the selected line, or at the top when none is selected.
std::size_t InsertionPoint(const ScriptList& list);

// Inserts at InsertionPoint. The selection stays on the line it was on, so
// lines added one after another end up in reverse order below it.
void InsertAtInsertionPoint(ScriptList& list, ScriptLine line);

// Takes the line at `from` out and inserts it at `to` (both must be lines of
// the list; otherwise nothing changes).
void MoveLine(ScriptList& list, std::size_t from, std::size_t to);

// Removes the line at `index` (nothing when there is none). Afterwards no line
// is selected, as the list box leaves it.
void RemoveLine(ScriptList& list, std::size_t index);

// All lines and the selection gone; the view back at the top.
void ClearLines(ScriptList& list);

// The lines replaced by `lines`, no line selected, the view at the top.
void ReplaceAllLines(ScriptList& list, std::vector<ScriptLine> lines);

}  // namespace kv
