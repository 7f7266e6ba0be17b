#pragma once
// The inline line editor (a panel with one edit below the script list):
// the selected line's text is edited as a whole and stored as typed.
#include "core/base/Text.h"
#include "core/editing/ScriptList.h"

namespace kv {

struct LineEditor {
  bool open = false;
  Text text;  // what EdtFootText shows

  // Double-click, Enter on the list or N3. Opens only when a line is
  // selected, no script runs and the editor is not open yet; the edit then
  // holds the selected line. True when it opened (the window then disables
  // the list, shows the panel and focuses the edit).
  bool Open(const ScriptList& list, bool script_running);

  // Enter: the selected line becomes `typed`, unchecked. The editor closes
  // even when the selected line is gone meanwhile; nothing is stored then.
  void Commit(ScriptList& list, TextView typed);

  // Esc: closes; the line stays as it was.
  void Cancel();
};

}  // namespace kv
