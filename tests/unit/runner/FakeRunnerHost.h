#pragma once
// A deterministic stand-in for the main window and everything behind it: a
// virtual clock that fires the enabled line timers in order of due time, and
// a trace of every tick and every effect (time, line, action, what was sent).
//
// Timer rules, as the line timers behave on Windows (see TimerDue.h):
// - enabling a disabled timer makes it due one full interval after the
//   moment the tick running now was meant to run, or after now outside a
//   tick; never before now; enabling an enabled one changes nothing;
// - a timer that fires is due again one interval after it was meant to run;
// - an interval of 0 never fires; a freed timer never fires again.
// Timers due at the same moment fire in order of tag (line index), which is
// also their order of creation. Windows documents no order for timers that
// fall due together, so no behaviour of the runner may depend on it; the
// tests pick the one rule a reader can predict.
//
// Scripted observations: for each line, a string of outcomes taken one per
// image search or pixel read of that line: 'Y' the picture is found (at the
// line's found point, default (300, 200)) or the pixel is pure red (255:0:0);
// 'N' not found or black; 'X' the pixel cannot be read. Once a line's
// string is used up every further observation is 'N'. 'B' (image searches
// only): the picture file cannot be loaded; the search shows its failure box,
// which stays open for `box_open_ms` and runs a message loop as a modal box
// does (due timers and scheduled events fire behind it), then not found.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/runner/Runner.h"
#include "core/runner/RunnerHost.h"
#include "core/runner/TimerDue.h"

namespace kv::fakes {

struct TraceEntry {
  std::uint64_t time = 0;
  int line = -1;  // the line whose tick caused it; -1 outside any tick
  std::string action;
  std::string sent;
};

class FakeRunnerHost final : public RunScriptSource,
                             public RunTimers,
                             public RunSender,
                             public RunUserInterface,
                             public RunTriggers {
 public:
  FakeRunnerHost();
  // Every role of the host is this one fake.
  RunnerHost Host() { return {*this, *this, *this, *this, *this}; }
  // The runner whose LineTick the timers call and whose handlers the
  // triggers call.
  void Attach(Runner& runner) { runner_ = &runner; }

  // --- configuration ---
  std::vector<Text> lines;
  std::optional<int> selected;
  ExecutionMode mode = ExecutionMode::Sequential;
  Point floating_point{7, 9};
  std::uint32_t key_interval_ms = 50;
  bool auto_add_random = false;
  std::uint32_t random_value = 42;
  bool background_selected = false;
  bool target_picked = true;
  Text target_process = u"game.exe";
  WindowHandle target_window = 0x51;
  std::map<std::pair<Text, Text>, Text> settings;  // (section, key) -> value
  std::set<Text> files;
  bool driver_loaded = true;
  std::map<int, std::string> observations;
  std::map<int, Point> found_points;
  std::uint64_t box_open_ms = 1000;
  std::set<std::uint32_t> hot_keys_held_elsewhere;
  bool mouse_hook_fails = false;
  // What each key or mouse send takes on the clock (its pauses, the system).
  std::uint64_t send_ms = 0;
  std::set<int> timers_refused;         // tags the system gives no timer
  bool timer_creation_refused = false;  // refused already when created, not when enabled

  void SetScript(const std::vector<std::string>& utf8_lines);

  // --- the clock ---
  // Fires timers due up to and including `end_ms`, with the scheduled events
  // of a moment before the timers of that moment.
  void RunUntil(std::uint64_t end_ms);
  void ScheduleAt(std::uint64_t time, std::function<void()> event);
  std::uint64_t Now() const { return now_; }

  // --- triggers, as the hot key managers and the hook deliver them ---
  void PressHotKey(std::uint32_t value);
  void MouseEvent(TextView action_text);

  // --- what happened ---
  std::vector<TraceEntry> trace;
  std::vector<Text> messages;
  // "time:line" of every tick, blank-separated.
  std::string Ticks() const;
  // "time #line action sent" of everything but ticks.
  std::vector<std::string> Effects() const;
  bool TimerEnabled(int tag) const;
  std::size_t LiveTimers() const { return timers_.size(); }
  bool Locked() const { return locked_; }
  bool FilterInstalled() const { return filter_installed_; }
  bool MouseHookRunning() const { return hook_running_; }
  const Text& MouseHookFilter() const { return hook_filter_; }
  const std::map<std::uint32_t, int>& RegisteredHotKeys() const { return hot_keys_; }

  // --- the host's roles ---
  int LineCount() override { return static_cast<int>(lines.size()); }
  Text LineText(int index) override;
  std::optional<int> SelectedLine() override { return selected; }
  void SelectLine(int index) override { selected = index; }
  ExecutionMode Mode() override { return mode; }
  bool CreateLineTimer(int tag, std::uint32_t interval_ms) override;
  bool EnableLineTimer(int tag) override;
  void DisableLineTimer(int tag) override;
  void FreeLineTimer(int tag) override { timers_.erase(tag); }
  Point FloatingPoint() override { return floating_point; }
  std::uint32_t KeyIntervalMs() override { return key_interval_ms; }
  bool AutoAddRandom() override { return auto_add_random; }
  std::uint32_t DrawRandom(std::uint32_t bound) override { return random_value % bound; }
  bool BackgroundSelected() override { return background_selected; }
  bool TargetWindowPicked() override { return target_picked; }
  Text TargetProcessFileName() override { return target_process; }
  Text ReadSetting(TextView section, TextView key) override;
  bool FileExists(TextView path) override { return files.count(Text(path)) != 0; }
  void MakeProgramFolderCurrent() override {}
  void PlaySoundAsync(TextView path) override;
  void StopSound() override { Record("stop-sound", ""); }
  bool DriverLoaded() override { return driver_loaded; }
  void SendKey(SendMethod method, KeyCode key, ModifierKey modifier, PressType press,
               std::uint32_t key_interval_ms) override;
  void SendMouse(SendMethod method, MouseAction action, Point at, Point drop_at,
                 std::uint32_t key_interval_ms) override;
  void SendText(SendMethod method, TextView text) override;
  // The background method's window is `target_window`; the others send to
  // the desktop.
  WindowHandle TargetOf(SendMethod method) override;
  void Release(const HeldInput& held) override;
  std::optional<ColorRef> ReadScreenPixel(SendMethod method, Point point) override;
  std::optional<Point> FindImageInWindow(SearchWindow window, TextView path,
                                         const SearchArea& area) override;
  void Pause(std::uint32_t ms) override { now_ += ms; }
  void ShowMessage(TextView text) override;
  void ShowRunState(bool running) override { locked_ = running; }
  // As the real filter does, a second install or a removal without a filter
  // is said in a message.
  void InstallSystemKeyFilter() override;
  void RemoveSystemKeyFilter() override;
  TriggerStart RegisterRemapHotKey(int line, std::uint32_t value) override;
  void FreeRemapHotKeys(int line) override;
  Text HotKeyDisplayText(std::uint32_t value) override;
  TriggerStart StartMouseHook(TextView process_filter) override;
  void StopMouseHook() override { hook_running_ = false; }

 private:
  struct Timer {
    std::uint32_t interval = 0;
    bool enabled = false;
    std::uint64_t due = 0;    // when it fires
    std::uint64_t meant = 0;  // when its line was meant to run
    std::uint64_t arms = 0;   // times it was switched on
  };
  struct Scheduled {
    std::uint64_t time;
    std::uint64_t order;
    std::function<void()> event;
  };

  void Record(std::string action, std::string sent);
  void SetDue(Timer& timer, TimerDue due);
  char NextObservation();
  std::optional<int> NextDueTimer() const;
  bool RunNextScheduled(std::uint64_t end_ms);

  Runner* runner_ = nullptr;
  std::map<int, Timer> timers_;
  std::vector<Scheduled> scheduled_;
  std::uint64_t schedule_order_ = 0;
  std::map<int, std::size_t> observations_used_;
  std::map<std::uint32_t, int> hot_keys_;  // value -> line that holds it
  std::uint64_t now_ = 0;
  // The moment the tick running now was meant to run; nullopt outside ticks.
  std::optional<std::uint64_t> tick_meant_;
  int current_line_ = -1;
  bool locked_ = false;
  bool filter_installed_ = false;
  bool hook_running_ = false;
  Text hook_filter_;
};

}  // namespace kv::fakes
