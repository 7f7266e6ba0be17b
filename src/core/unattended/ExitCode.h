#pragma once
// The process exit codes a scheduler can act on. 1 stays what it always was:
// the program itself failed (no main window, an unexpected error at its edge).
namespace kv {

enum class ExitCode : int {
  Stopped = 0,          // the run stopped normally (or no unattended run was asked for)
  ProgramFailure = 1,   // the main window could not be created
  BadArguments = 10,    // the command line was refused; nothing was started
  ScriptNotRead = 11,   // no script at the path, several in the folder, or unreadable
  RunRefused = 12,      // the script was read but the run did not start
  AlreadyRunning = 13,  // a Korvane of the same program folder is already running
  RunFailed = 14,       // the run started, then stopped on a failure or reported one
};

constexpr int ExitCodeValue(ExitCode code) { return static_cast<int>(code); }

}  // namespace kv
