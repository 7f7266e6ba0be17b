#pragma once
// Everything the runner needs from outside itself: the script list, the
// per-line timers, the boxes and settings a tick reads, the send layer, the
// screen, message boxes, the window's run state and the remap triggers.
// The main window implements it; tests implement it with a virtual clock.
// Every effect of a run goes through here, so a recording host sees all of it.
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "input/SendTypes.h"
#include "platform/PlatformTypes.h"
#include "runner/ExecutionMode.h"

namespace kv {

// The search area of a find-image line; all four -1 for the whole screen or
// window.
struct SearchArea {
  std::int32_t left = -1;
  std::int32_t top = -1;
  std::int32_t right = -1;
  std::int32_t bottom = -1;
  friend bool operator==(const SearchArea&, const SearchArea&) = default;
};

// Where a picture is looked for: the desktop, or the picked TargetWindow.
enum class SearchWindow { Desktop, Target };

class RunnerHost {
 public:
  virtual ~RunnerHost() = default;

  // --- the script list (lst1) ---
  virtual int LineCount() = 0;
  virtual Text LineText(int index) = 0;
  // The selected line, or nullopt when none is selected.
  virtual std::optional<int> SelectedLine() = 0;
  virtual void SelectLine(int index) = 0;
  // The ChangExeType menu item: checked is Sequential.
  virtual ExecutionMode Mode() = 0;

  // --- per-line timers, tag = line index ---
  // Created disabled. An interval of 0 never fires.
  virtual void CreateLineTimer(int tag, std::uint32_t interval_ms) = 0;
  // Enabling a disabled timer starts a full interval from now; enabling an
  // enabled one changes nothing (the framework's timer compares the flag).
  virtual void EnableLineTimer(int tag) = 0;
  virtual void DisableLineTimer(int tag) = 0;
  // Removes the timer and any of its pending events.
  virtual void FreeLineTimer(int tag) = 0;

  // --- boxes of the main window, read at the moment they are needed ---
  // Mouse_X and Mouse_Y as whole numbers (the FloatingPoint).
  virtual Point FloatingPoint() = 0;
  // KeyInterval in milliseconds (DbClickSleepTime seconds × 1000).
  virtual std::uint32_t KeyIntervalMs() = 0;
  virtual bool AutoAddRandom() = 0;
  // A whole number from 0 to bound − 1, the generator reseeded from the clock.
  virtual std::uint32_t DrawRandom(std::uint32_t bound) = 0;
  // Whether the Background item of SendType is selected, and whether a
  // TargetWindow has been picked.
  virtual bool BackgroundSelected() = 0;
  virtual bool TargetWindowPicked() = 0;
  // The file name (without folder) of TargetProcessPath.
  virtual Text TargetProcessFileName() = 0;

  // --- settings and files ---
  // ReadSetting on the WorkingScriptConfig; empty when the key is missing.
  virtual Text ReadSetting(TextView section, TextView key) = 0;
  virtual bool FileExists(TextView path) = 0;
  virtual void MakeProgramFolderCurrent() = 0;
  // Asynchronous playback; a new sound cuts off the one playing.
  virtual void PlaySoundAsync(TextView path) = 0;
  virtual void StopSound() = 0;

  // --- the send layer ---
  virtual bool DriverLoaded() = 0;
  virtual void SendKey(SendMethod method, KeyCode key, ModifierKey modifier, PressType press,
                       std::uint32_t key_interval_ms) = 0;
  virtual void SendMouse(SendMethod method, MouseAction action, Point at, Point drop_at,
                         std::uint32_t key_interval_ms) = 0;
  virtual void SendText(SendMethod method, TextView text) = 0;
  // nullopt when the point could not be read.
  virtual std::optional<ColorRef> ReadScreenPixel(SendMethod method, Point point) = 0;
  // The top-left corner of the match in the window's coordinates, or nullopt.
  virtual std::optional<Point> FindImageInWindow(SearchWindow window, TextView path,
                                                 const SearchArea& area) = 0;
  // Sleep of the GUI thread.
  virtual void Pause(std::uint32_t ms) = 0;

  // --- the window ---
  // Information box with the caption "提示".
  virtual void ShowMessage(TextView text) = 0;
  // Locks (during a run) or unlocks the editing controls, and shows the run
  // button's caption and the application title for the state.
  virtual void ShowRunState(bool running) = 0;
  // The low-level keyboard hook that blocks chosen system keys during a run.
  virtual void InstallSystemKeyFilter() = 0;
  virtual void RemoveSystemKeyFilter() = 0;

  // --- remap triggers ---
  // Registers `value` as a system-wide hot key of line `line`'s own hot key
  // manager, whose event is the runner's RemapHotKeyHandler. False when the
  // combination is already held.
  virtual bool RegisterRemapHotKey(int line, std::uint32_t value) = 0;
  // Unregisters every hot key of the line's manager and frees it.
  virtual void FreeRemapHotKeys(int line) = 0;
  virtual Text HotKeyDisplayText(std::uint32_t value) = 0;
  // Starts the global mouse hook with a process filter (empty: every program).
  virtual bool StartMouseHook(TextView process_filter) = 0;
  virtual void StopMouseHook() = 0;
};

}  // namespace kv
