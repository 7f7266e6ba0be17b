// The main window's message boxes and the unattended run a command line asks
// for: the run's component gets the window's import, run button and end, and
// under "/quiet" diverts the boxes to the log while the run is under way.
#include <windows.h>

#include "settings/ScriptImport.h"
#include "ui/MainWindow.h"

namespace kv::win {
namespace {

ScriptImportResult ResultOf(ImportOutcome outcome) {
  switch (outcome) {
    case ImportOutcome::Imported:
      return ScriptImportResult::Imported;
    case ImportOutcome::Cancelled:
    case ImportOutcome::NotRead:
      return ScriptImportResult::NotRead;
    case ImportOutcome::OtherLanguage:
    case ImportOutcome::RefusedWhileRunning:
      return ScriptImportResult::Refused;
  }
  return ScriptImportResult::NotRead;
}

}  // namespace

void MainWindow::CreateBoxesAndUnattendedRun() {
  auto shown = std::make_unique<Win32MessageBoxes>(hwnd_);
  if (unattendedRequest_ == nullptr || !unattendedRequest_->commandLine.Unattended()) {
    boxes_ = std::move(shown);
    return;
  }
  unattended_ = std::make_unique<UnattendedRunControl>(
      UnattendedRunParts{*unattendedRequest_, lookup_, files_,
                         [this](TextView scriptFile) {
                           ScriptFolderView window(FolderViewParts());
                           ScriptFolderContext context = FolderContext(window);
                           return ResultOf(ImportScriptFile(context, scriptFile));
                         },
                         [this] { run_->RunButton(); }, [this] { return run_->Running(); },
                         [this](TextView text) { ShowInformation(text); },
                         // As "保存设置" of the language page ends it: no exit question.
                         [this] {
                           run_->StopIfRunning();
                           run_->Sender().UnloadDriver();
                           DestroyWindow(hwnd_);
                         }});
  boxes_ = unattended_->Boxes(std::move(shown));
}

}  // namespace kv::win
