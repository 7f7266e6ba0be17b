/*
 * Answers a run's questions by reading the main window's controls at the moment each one is asked.
 * The option menu's tick picks the execution mode. The action pages' boxes give the floating
 * point, the key interval and the random flag. The target picker gives the process file name.
 * Nothing is cached here, so each call reflects what the window shows at that moment.
 */
#include "win/ui/WindowRunScript.h"

#include <cmath>
#include <limits>

#include "core/editing/MousePageControls.h"
#include "win/base/ProgramFolder.h"
#include "win/base/WideText.h"
#include "win/ui/DialogControls.h"
#include "win/ui/resource.h"

namespace kv::win {

ExecutionMode WindowRunScript::Mode() {
  return parts_.options.Ticked(IDM_EXECUTION_MODE) ? ExecutionMode::Sequential
                                                   : ExecutionMode::Concurrent;
}

Point WindowRunScript::FloatingPoint() {
  const auto x = ControlInteger(parts_.pages.Control(IDC_MOUSE_X));
  const auto y = ControlInteger(parts_.pages.Control(IDC_MOUSE_Y));
  // A box without a readable integer gives 0 for that coordinate.
  return {x.value_or(0), y.value_or(0)};
}

// The interval is the user's, however long: only a number beyond what a
// millisecond count can hold is held at its largest value.
std::uint32_t WindowRunScript::KeyIntervalMs() {
  const double seconds = ControlNumber(parts_.pages.Control(IDC_DB_CLICK_SLEEP_TIME)).value_or(0);
  // The seconds first pass through KeyIntervalBoxValue, the same adjustment FixKeyIntervalBox
  // shows in the box, and are then rounded to whole milliseconds, e.g. 0.0016 gives 2.
  const double ms = std::round(KeyIntervalBoxValue(seconds) * 1000);
  constexpr auto kLargest = std::numeric_limits<std::uint32_t>::max();
  // The comparison is done in double, so a huge value is clamped before the cast instead of
  // overflowing it.
  return ms >= static_cast<double>(kLargest) ? kLargest : static_cast<std::uint32_t>(ms);
}

bool WindowRunScript::AutoAddRandom() {
  return IsTicked(parts_.pages.Control(IDC_AUTO_ADD_RANDOM));
}

Text WindowRunScript::TargetProcessFileName() {
  const std::wstring& path = parts_.target.Target().processPath;
  const auto slash = path.find_last_of(L"\\/");
  // Both kinds of separator are accepted, and a path with neither is already a bare name, e.g.
  // C:\x\game.exe gives game.exe.
  return FromWide(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

bool WindowRunScript::FileExists(TextView path) {
  // An empty path is never resolved. Any other path is resolved through the settings before the
  // file store checks it.
  return !path.empty() && parts_.files.FileExists(parts_.settings.Resolve(path));
}

// After this, relative paths opened by the process resolve against the program folder.
void WindowRunScript::MakeProgramFolderCurrent() { SetCurrentDirectoryW(ProgramFolder().c_str()); }

}  // namespace kv::win
