#pragma once
// What a run reads: the script list with its selection and mode, and the
// boxes and settings a tick reads at the moment it needs them.
#include <cstdint>
#include <optional>

#include "core/base/Text.h"
#include "core/platform/PlatformTypes.h"
#include "core/runner/ExecutionMode.h"

namespace kv {

class RunScriptSource {
 public:
  virtual ~RunScriptSource() = default;

  // --- the script list (lst1) ---
  virtual int LineCount() = 0;
  virtual Text LineText(int index) = 0;
  // The selected line, or nullopt when none is selected.
  virtual std::optional<int> SelectedLine() = 0;
  virtual void SelectLine(int index) = 0;
  // The ChangExeType menu item: checked is Sequential.
  virtual ExecutionMode Mode() = 0;

  // --- boxes of the main window ---
  // Mouse_X and Mouse_Y as whole numbers (the FloatingPoint).
  virtual Point FloatingPoint() = 0;
  // KeyInterval in milliseconds (DbClickSleepTime seconds × 1000).
  virtual std::uint32_t KeyIntervalMs() = 0;
  virtual bool AutoAddRandom() = 0;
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
};

}  // namespace kv
