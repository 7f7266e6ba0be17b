#pragma once
// The record control of the main window: the split button "录制" starts and
// stops a recording (so does the record hot key), its drop-down holds the
// options (record pointer moves, their tolerance, one fixed delay). While it
// records the run button and the run hot key are locked and the status bar
// says so; at the stop the lines go below the selected line, or, when a run
// is going on, once the run has stopped.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/editing/ScriptList.h"
#include "core/language/TextLookup.h"
#include "core/platform/SettingsStore.h"
#include "core/recording/RecordingSession.h"
#include "core/recording/ScreenMapping.h"
#include "core/script/LineVocabulary.h"
#include "win/hooks/RecordingHooks.h"
#include "win/ui/main/MainWindowComponent.h"

namespace kv::win {

struct RecordControlParts {
  HWND window;                     // the main window: gets the hooks' note, owns the menu
  HWND button;                     // the record control
  HWND runButton;                  // "运行"/"停止"
  HWND keyList;                    // the key page's KeyList: the names key lines carry
  SettingsStore& programSettings;  // "HotKey.ini"
  const TextLookup& lookup;
  LineVocabulary vocabulary;
  std::function<std::optional<std::size_t>()> sendType;  // the selected SendType item
  std::function<HWND()> target;                          // the picked window, or null
  std::function<double()> delayBox;                      // SleepTime, seconds
  std::function<bool()> running;                         // a run is in progress
  std::function<bool()> concurrent;                      // the script's lines run side by side
  std::function<ScriptList()> readList;
  std::function<void(const ScriptList&)> showList;
  std::function<void(TextView)> showStatus;
  std::function<void(TextView)> showMessage;
};

class RecordControl final : public MainWindowComponent,
                            private RecordingView,
                            private RecordingInput {
 public:
  // Posted by the hooks when events wait.
  static constexpr UINT kEventsWaitingMessage = WM_APP + 0x52;
  // While recording: are the hooks still in (HookWatch.h)?
  static constexpr UINT_PTR kHookWatchTimer = 0x5257;
  static constexpr UINT kHookWatchIntervalMs = 1000;

  explicit RecordControl(RecordControlParts parts);
  ~RecordControl() override;
  RecordControl(const RecordControl&) = delete;
  RecordControl& operator=(const RecordControl&) = delete;

  // The button's press, and the record hot key with its virtual-key code.
  void Toggle(std::optional<int> hotKey = std::nullopt);
  bool Recording() const { return session_.Recording(); }
  // The control, its drop-down and its options menu; the hooks' note.
  ComponentRoutes Routes() const override;
  void OnCommand(int id, int code, HWND control) override;
  void OnNotify(const NMHDR& header) override;
  void OnTimer(UINT_PTR id) override;
  std::optional<INT_PTR> OnMessage(UINT message, WPARAM, LPARAM) override;
  // A run stopped (the window unlocked): lines recorded during it go in now.
  void LockForRun(bool locked) override;
  // Its hooks go before the window they report to.
  void Closing() override { hooks_.Stop(); }

 private:
  // RecordingView.
  void ShowRecording(bool recording, TextView caption) override;
  void ShowStatus(TextView text) override { parts_.showStatus(text); }
  void ShowMessage(TextView text) override { parts_.showMessage(text); }
  // RecordingInput.
  bool StartHooks() override;
  std::size_t StopHooks() override;

  void StartRecording();
  void Drain();
  void Stop(std::optional<int> hotKey);
  RecordingHookOptions HookOptions() const;
  std::optional<RecordedEvent> EventOf(const HookedInput& input) const;
  EventPlace PlaceOf(DWORD process) const;
  Text KeyName(int keyCode) const;
  void ShowMenu();
  void ChooseOption(int id);

  RecordControlParts parts_;
  RecordingHooks hooks_;
  RecordingSession session_;
  RecordingSettings settings_;
  ScreenMapping screens_;
  DWORD startTick_ = 0;
  DWORD targetProcess_ = 0;
  bool runButtonWasEnabled_ = false;
  bool stopping_ = false;                      // Stop drains the hooks' last events
  std::vector<std::optional<Text>> keyNames_;  // by virtual-key code, from the key list
};

// The monitors as Korvane sees them and as the hooks report points.
ScreenMapping SystemScreenMapping();

}  // namespace kv::win
