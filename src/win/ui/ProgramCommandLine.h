#pragma once
// The command line at the program's entry: read and parsed, and what it asks
// for before any window exists (the usage, a refused command line, a second
// unattended run of the same program folder).
#include <windows.h>

#include <optional>

#include "core/unattended/CommandLine.h"
#include "core/unattended/ExitCode.h"
#include "korvane/Win32Handles.h"

namespace kv::win {

// GetCommandLineW split as Windows programs split it (a quote left in an
// argument refused by name); a relative run path is made absolute against
// the folder the program was started from, before anything changes it, and
// that folder is kept for the log.
ParsedCommandLine ReadProgramCommandLine();

// The program folder's name for the single-instance lock: its final path,
// upper-cased by the system.
Text FinalFolderName(const std::wstring& folder);

// Held by every Korvane for its program folder while it runs: a named mutex
// (ProgramInstanceName of the folder's final name). A second Korvane of the
// same folder, however it was reached, sees it held.
class ProgramInstanceLock {
 public:
  ProgramInstanceLock();
  bool HeldByAnother() const { return heldByAnother_; }

 private:
  KernelHandle mutex_;
  bool heldByAnother_ = false;
};

// The usage, a refused command line or a second unattended run of this
// folder, said in a box (or under "/quiet" in the log) in the interface
// language; the code to end with. nullopt: the main window comes next.
std::optional<ExitCode> AnswerBeforeWindow(const ParsedCommandLine& parsed,
                                           const ProgramInstanceLock& instance);

// The main window could not be made: said in a box, or under "/quiet" in
// the log; the code to end with.
ExitCode MainWindowNotCreated(const ParsedCommandLine& parsed);

}  // namespace kv::win
