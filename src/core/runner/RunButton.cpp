#include "core/runner/RunButton.h"

#include "core/runner/Runner.h"
#include "core/runner/RunnerHost.h"
#include "core/runner/RunnerMessages.h"

namespace kv {

namespace msg = runner_messages;

void RunButtonCommand(Runner& runner, const RunnerHost& host) {
  // Relative paths of a script (sounds, pictures) resolve against it.
  host.script.MakeProgramFolderCurrent();
  // Checked for the stop as well: the stop command is the same button.
  if (host.script.BackgroundSelected() && !host.script.TargetWindowPicked()) {
    host.ui.ShowMessage(runner.Message(msg::kNoTarget));
    return;
  }
  if (host.script.LineCount() == 0) {
    host.ui.ShowMessage(runner.Message(msg::kEmptyScript));
    return;
  }
  if (runner.Running()) {
    runner.StopRun();
    return;
  }
  if (host.script.Mode() == ExecutionMode::Sequential && !host.script.SelectedLine())
    host.script.SelectLine(0);
  runner.StartRun();
}

}  // namespace kv
