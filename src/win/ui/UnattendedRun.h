#pragma once
// The unattended run of the main window ("/run ..."): one component that
// waits for the start-up completion, imports the script, presses the run
// button, stops the run after "/for" seconds and ends the program after the
// stop under "/exit". Under "/quiet" the window's message boxes, and the
// failures caught at a window's edge, go to "Korvane.log" while the run is
// under way and while the program ends for it; once a run without "/exit"
// has ended the boxes are boxes again, for the user. The log also takes,
// under any run, the folder a relative path was taken from and the failure
// a run ended on.
//
// Events from the window are posted to the component's own message window
// and handled there, so a run-state change never ends the program inside
// the run button's own command.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "core/platform/FileStore.h"
#include "core/platform/MessageBoxes.h"
#include "core/unattended/QuietMessageBoxes.h"
#include "core/unattended/UnattendedRun.h"
#include "korvane/Win32Handles.h"
#include "win/base/ExceptionBarrier.h"
#include "win/ui/QuietLog.h"

namespace kv::win {

// What the command line asked for, and the code the process ends with; kept
// by the program's entry, which outlives the main window.
struct UnattendedRequest {
  CommandLine commandLine;
  ExitCode exitCode = ExitCode::Stopped;
};

struct UnattendedRunParts {
  UnattendedRequest& request;
  const TextLookup& lookup;
  FileStore& files;
  std::function<ScriptImportResult(TextView scriptFile)> importScript;
  std::function<void()> runButton;
  std::function<bool()> running;
  std::function<void(TextView text)> showInformation;
  std::function<void()> endProgram;  // without the exit question
};

class UnattendedRunControl final : private UnattendedRunHost {
 public:
  explicit UnattendedRunControl(UnattendedRunParts parts);
  ~UnattendedRunControl() override;
  UnattendedRunControl(const UnattendedRunControl&) = delete;
  UnattendedRunControl& operator=(const UnattendedRunControl&) = delete;

  // The window's message boxes as they are to be used: `shown` itself, or
  // under "/quiet" boxes that write to the log while the run is under way.
  // The result refers to this component, which must outlive it.
  std::unique_ptr<MessageBoxes> Boxes(std::unique_ptr<MessageBoxes> shown);

  // The window's events.
  void StartUpCompleted();
  void RunStateShown(bool running);
  // A failure the run says (before its box is shown).
  void FailureReported(TextView text) { sequence_.FailureReported(text); }
  // The window was asked to close: true when that ends the program at once,
  // without the question, as a stop of the unattended run.
  bool CloseEndsProgram();
  // The daily data refresh's run button command, in place of the window's.
  void PressRunButtonForRefresh() { sequence_.RefreshPressesRunButton(); }
  // The window is being destroyed: nothing of the run (its stop time, a
  // stop or a start-up posted earlier) reaches the window's parts any more.
  // The exit code is the one the run has reached.
  void Closing();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  bool Quiet() const;

  // UnattendedRunHost
  bool FileExists(TextView path) override { return parts_.files.FileExists(path); }
  bool FolderExists(TextView path) override { return parts_.files.FolderExists(path); }
  std::vector<Text> ScriptFilesIn(TextView folder) override;
  ScriptImportResult ImportScript(TextView scriptFile) override {
    return parts_.importScript(scriptFile);
  }
  void PressRunButton() override { parts_.runButton(); }
  bool Running() override { return parts_.running(); }
  void SetStopTimer(std::uint32_t seconds) override;
  void CancelStopTimer() override;
  void ShowInformation(TextView text) override { parts_.showInformation(text); }
  void Note(TextView text) override { quiet_.ShowInformation({}, text); }
  // Posted: the sequence may end inside another component's timer.
  void EndProgram() override;

  UnattendedRunParts parts_;
  Win32LogFile log_;
  QuietMessageBoxes quiet_;
  UnattendedRun sequence_;
  OwnedWindow window_;                              // receives the posted events and the stop timer
  std::optional<FailureDiversionScope> diversion_;  // under "/quiet": failures to the log
  bool ending_ = false;  // the program is ending for the run: nobody is there any more
};

}  // namespace kv::win
