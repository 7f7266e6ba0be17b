/*
 * Holds the inline editor's state. Open copies the selected line in, Commit writes the typed text
 * back, and both Commit and Cancel close the editor.
 */
#include "core/editing/LineEditor.h"

namespace kv {

bool LineEditor::Open(const ScriptList& list, bool script_running) {
  const auto selected = SelectedLine(list);
  if (open || script_running || !selected) return false;
  open = true;
  text = list.lines[*selected];
  return true;
}

void LineEditor::Commit(ScriptList& list, TextView typed) {
  if (!open) return;
  if (const auto selected = SelectedLine(list)) list.lines[*selected] = Text(typed);
  Cancel();
}

void LineEditor::Cancel() {
  open = false;
  text.clear();
}

}  // namespace kv
