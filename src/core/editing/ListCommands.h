#pragma once
// The commands of the script list's pop-up menu that work on existing lines:
// copy, delete, delete all, and the drop of a line dragged inside the list.
#include <cstddef>
#include <optional>

#include "core/editing/ScriptList.h"
#include "core/language/TextLookup.h"
#include "core/platform/MessageBoxes.h"

namespace kv {

class ListCommands {
 public:
  ListCommands(TextLookup lookup, MessageBoxes& boxes);

  // N8: a copy of the selected line directly below it; N7: a copy at the
  // end. Without a selection both say "请先选择要复制的行。". The selection
  // stays where it was.
  bool CopyToNextLine(ScriptList& list);
  bool CopyToEnd(ScriptList& list);

  // N1: the selected line removed; nothing without a selection.
  static void DeleteSelectedLine(ScriptList& list);

  // N2: every line removed at once, without a question; false (nothing
  // changed) when the list is already empty.
  bool DeleteAllLines(ScriptList& list);

 private:
  void Say(const TranslatableText& message);

  TextLookup lookup_;
  MessageBoxes& boxes_;
};

// Dragging a line inside the list. The window draws and erases the drop mark;
// these decide what the list does.
//
// A drop over line `target` while a line is selected moves the selected line
// to `target`. A drop below the last line (nullopt) moves nothing.
void DropDraggedLine(ScriptList& list, std::optional<std::size_t> target);
// The end of the drag: the line under the end point, if any, becomes the
// selected line (after a drop that is the moved line). Ends over no line
// and cancelled drags leave the selection alone.
void EndLineDrag(ScriptList& list, std::optional<std::size_t> line_under_end_point);

}  // namespace kv
