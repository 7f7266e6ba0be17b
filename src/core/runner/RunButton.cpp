#include "runner/RunButton.h"

#include "runner/Runner.h"
#include "runner/RunnerHost.h"
#include "runner/RunnerMessages.h"

namespace kv {

namespace msg = runner_messages;

void RunButtonCommand(Runner& runner, RunnerHost& host) {
  // Relative paths of a script (sounds, pictures) resolve against it.
  host.MakeProgramFolderCurrent();
  // Checked for the stop as well: the stop command is the same button.
  if (host.BackgroundSelected() && !host.TargetWindowPicked()) {
    host.ShowMessage(runner.Message(msg::kNoTarget));
    return;
  }
  if (host.LineCount() == 0) {
    host.ShowMessage(runner.Message(msg::kEmptyScript));
    return;
  }
  if (runner.Running()) {
    runner.StopRun();
    return;
  }
  if (host.Mode() == ExecutionMode::Sequential && !host.SelectedLine()) host.SelectLine(0);
  runner.StartRun();
}

}  // namespace kv
