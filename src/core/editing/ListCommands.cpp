/*
 * Carries out the pop-up menu commands on an existing ScriptList through the ScriptList helpers.
 * When no line is selected, Say shows an information box with the translated caption and message.
 */
#include "core/editing/ListCommands.h"

#include <utility>

#include "core/editing/EditingTexts.h"

namespace kv {

ListCommands::ListCommands(TextLookup lookup, MessageBoxes& boxes)
    : lookup_(std::move(lookup)), boxes_(boxes) {}

void ListCommands::Say(const TranslatableText& message) {
  boxes_.ShowInformation(Translated(lookup_, editing_texts::kCaption),
                         Translated(lookup_, message));
}

bool ListCommands::CopyToNextLine(ScriptList& list) {
  const auto selected = SelectedLine(list);
  if (!selected) {
    Say(editing_texts::kNoCopyRow);
    return false;
  }
  // InsertionPoint is the selected index plus one, so the copy lands directly below the original;
  // the selected index itself does not change.
  InsertAtInsertionPoint(list, ScriptLine(list.lines[*selected]));
  return true;
}

bool ListCommands::CopyToEnd(ScriptList& list) {
  const auto selected = SelectedLine(list);
  if (!selected) {
    Say(editing_texts::kNoCopyRow);
    return false;
  }
  list.lines.push_back(ScriptLine(list.lines[*selected]));
  return true;
}

void ListCommands::DeleteSelectedLine(ScriptList& list) {
  if (const auto selected = SelectedLine(list)) RemoveLine(list, *selected);
}

// The explicit command deletes every line at once.
bool ListCommands::DeleteAllLines(ScriptList& list) {
  if (list.lines.empty()) return false;
  ClearLines(list);
  return true;
}

void DropDraggedLine(ScriptList& list, std::optional<std::size_t> target) {
  const auto selected = SelectedLine(list);
  // Nothing moves without a selected line or a target. MoveLine also ignores a target that equals
  // the selection or lies past the end.
  if (!selected || !target) return;
  MoveLine(list, *selected, *target);
}

void EndLineDrag(ScriptList& list, std::optional<std::size_t> line_under_end_point) {
  // An index past the end is ignored, so the selection never points beyond the lines.
  if (line_under_end_point && *line_under_end_point < list.lines.size()) {
    list.selected = line_under_end_point;
  }
}

}  // namespace kv
