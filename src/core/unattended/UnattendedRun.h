#pragma once
// The unattended run a command line asks for, from the start-up load to the
// program's end: once the start-up data has loaded, find the script (a .vks
// file, or the one .vks file of a folder), import it as "导入" would, press
// the run button, stop the run after the asked time and, with "/exit", end
// the program when the run stops. Every failure is said in a message and
// ends with its own exit code: a failure the run reports after its start
// (a line without a timer, a hot key taken, an unreadable picture...) makes
// its end RunFailed, and the log's last line says what failed.
#include <cstdint>
#include <vector>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"
#include "core/unattended/CommandLine.h"
#include "core/unattended/ExitCode.h"

namespace kv {

enum class ScriptImportResult : std::uint8_t {
  Imported,
  NotRead,  // the import said why
  Refused,  // read, but not taken (another interface language; a run going on); it said why
};

// The main window's side. Every call comes on the GUI thread.
class UnattendedRunHost {
 public:
  virtual ~UnattendedRunHost() = default;
  virtual bool FileExists(TextView path) = 0;
  virtual bool FolderExists(TextView path) = 0;
  // The names of the "*.vks" files directly in the folder.
  virtual std::vector<Text> ScriptFilesIn(TextView folder) = 0;
  virtual ScriptImportResult ImportScript(TextView scriptFile) = 0;
  // The run button's command, with its checks and messages.
  virtual void PressRunButton() = 0;
  virtual bool Running() = 0;
  virtual void SetStopTimer(std::uint32_t seconds) = 0;
  virtual void CancelStopTimer() = 0;
  virtual void ShowInformation(TextView text) = 0;
  // One line of the run's log, never a box.
  virtual void Note(TextView text) = 0;
  // Ends the program without the exit question.
  virtual void EndProgram() = 0;
};

class UnattendedRun {
 public:
  // PausedForRefresh: the daily data refresh stopped the run and will start
  // it again once the data is back; the run is still under way.
  enum class Stage : std::uint8_t { WaitingForStartUp, Running, PausedForRefresh, Ended };

  // `commandLine` asks for a run (Unattended()). `lookup` is the interface
  // language, read when a text is said (the window chooses it after this is
  // made); it outlives the run.
  UnattendedRun(UnattendedRunHost& host, CommandLine commandLine, const TextLookup& lookup);

  // The start-up data has loaded: import and start. Only the first call counts.
  void StartUpLoaded();
  // The "/for" time has passed.
  void StopTimeReached();
  // The run button shows "运行" again, whoever stopped the run.
  void RunStopped();
  // The run said a failure (its text as the window shows it): during the
  // start or the run, it decides the exit code. Call it before the text is
  // shown: a box runs a message loop in which the stop may arrive.
  void FailureReported(TextView text);
  // The window was asked to close (a scheduler ending the task, the close
  // box): while the unattended run is under way that is a stop, and the
  // program ends with the run's code without asking. False once it has
  // ended: the window asks as always.
  bool CloseEndsProgram();
  // The daily data refresh presses the run button: to stop the run before
  // its load, and to start it again after. Neither ends the unattended run;
  // a run whose time passed meanwhile is not started again.
  void RefreshPressesRunButton();

  Stage stage() const { return stage_; }
  // The code the process ends with: a program closed before the run started
  // ends with RunRefused, one closed during the run with Stopped (closing
  // stops the run as the run button does), or RunFailed once the run has
  // reported a failure.
  ExitCode exitCode() const;

 private:
  std::optional<Text> FindScript();
  void End(ExitCode code);
  void Finish(ExitCode code);
  Text Say(const TranslatableText& text, TextView path) const;

  UnattendedRunHost& host_;
  CommandLine commandLine_;
  const TextLookup& lookup_;
  Stage stage_ = Stage::WaitingForStartUp;
  ExitCode ended_ = ExitCode::Stopped;
  bool endedDuringRefresh_ = false;
  bool starting_ = false;        // inside the start's run button
  std::optional<Text> failure_;  // the first failure the run reported
};

}  // namespace kv
