/*
 * Stands in for all five runner host interfaces with fixed or near-fixed answers, so a Runner can
 * run a script with no screen, input or sound behind it. Script lines come from the public
 * `lines`, and the execution mode and key interval come from public fields that a benchmark sets
 * before starting a run. Line timers are only bool flags indexed by tag, and every send only
 * changes `sends`.
 */
#pragma once
// A host that does nothing but count: sends go to a null backend, timers are
// flags. Kept in its own file so the compiler cannot see through the virtual
// calls of the runner, or of the plain loop it is compared with.
#include <cstdint>
#include <vector>

#include "core/runner/RunnerHost.h"

namespace kv::bench {

class NullRunnerHost final : public RunScriptSource,
                             public RunTimers,
                             public RunSender,
                             public RunUserInterface,
                             public RunTriggers {
 public:
  // The same object fills all five roles.
  RunnerHost Host() { return {*this, *this, *this, *this, *this}; }
  // LineText indexes this directly, so an index must be below LineCount().
  std::vector<Text> lines;
  std::uint64_t sends = 0;
  // One flag per timer tag; Enable, Disable and Free index it without growing it, so a tag must go
  // through CreateLineTimer first. Free only clears the flag.
  std::vector<bool> enabled;

  int LineCount() override { return static_cast<int>(lines.size()); }
  Text LineText(int index) override { return lines[static_cast<std::size_t>(index)]; }
  std::optional<int> SelectedLine() override { return selected_; }
  void SelectLine(int index) override { selected_ = index; }
  ExecutionMode Mode() override { return mode; }
  bool CreateLineTimer(int tag, std::uint32_t interval_ms) override;
  bool EnableLineTimer(int tag) override {
    enabled[static_cast<std::size_t>(tag)] = true;
    return true;
  }
  void DisableLineTimer(int tag) override { enabled[static_cast<std::size_t>(tag)] = false; }
  void FreeLineTimer(int tag) override { enabled[static_cast<std::size_t>(tag)] = false; }
  Point FloatingPoint() override { return {}; }
  std::uint32_t KeyIntervalMs() override { return key_interval_ms; }
  bool AutoAddRandom() override { return false; }
  std::uint32_t DrawRandom(std::uint32_t) override { return 0; }
  bool BackgroundSelected() override { return false; }
  bool TargetWindowPicked() override { return true; }
  Text TargetProcessFileName() override { return {}; }
  Text ReadSetting(TextView, TextView) override { return {}; }
  bool FileExists(TextView) override { return false; }
  void MakeProgramFolderCurrent() override {}
  void PlaySoundAsync(TextView) override {}
  void StopSound() override {}
  bool DriverLoaded() override { return true; }
  void SendKey(SendMethod, KeyCode key, ModifierKey, PressType, std::uint32_t) override;
  void SendMouse(SendMethod, MouseAction, Point at, Point, std::uint32_t) override;
  // Text sends and releases add one each, while key and mouse sends add the key code or the x
  // coordinate.
  void SendText(SendMethod, TextView) override { ++sends; }
  WindowHandle TargetOf(SendMethod) override { return 0; }
  void Release(const HeldInput&) override { ++sends; }
  // Every pixel reads as ColorRef 0, and no image is ever found.
  std::optional<ColorRef> ReadScreenPixel(SendMethod, Point) override { return ColorRef{0}; }
  std::optional<Point> FindImageInWindow(SearchWindow, TextView, const SearchArea&) override {
    return std::nullopt;
  }
  void Pause(std::uint32_t) override {}
  void ShowMessage(TextView) override {}
  void ShowRunState(bool) override {}
  void InstallSystemKeyFilter() override {}
  void RemoveSystemKeyFilter() override {}
  // Hot keys and the mouse hook report Started without registering anything.
  TriggerStart RegisterRemapHotKey(int, std::uint32_t) override { return TriggerStart::Started; }
  void FreeRemapHotKeys(int) override {}
  Text HotKeyDisplayText(std::uint32_t) override { return {}; }
  TriggerStart StartMouseHook(TextView) override { return TriggerStart::Started; }
  void StopMouseHook() override {}

  // Concurrent mode and a zero key interval apply unless the benchmark changes them.
  ExecutionMode mode = ExecutionMode::Concurrent;
  std::uint32_t key_interval_ms = 0;

 private:
  // Empty until SelectLine is called.
  std::optional<int> selected_;
};

}  // namespace kv::bench
