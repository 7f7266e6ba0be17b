#pragma once
// The run of the script from the main window: "运行"/"停止", the run hot key,
// the run button's caption and the application title while a script runs,
// and the window locked for the run.
#include <windows.h>

#include <functional>

#include "win/ui/MainRunControl.h"
#include "win/ui/OptionMenu.h"
#include "win/ui/RunHotKey.h"
#include "win/ui/main/MainWindowComponent.h"

namespace kv::win {

struct ScriptRunControlsParts {
  MainWindowServices& services;
  OptionMenu& options;
  std::function<bool()> backgroundSelected;
  std::function<ImageSearchSettings()> searchSettings;
  std::function<bool()> restoreOnStop;  // bring the window back when the hot key stops a run
  std::function<void(bool locked)> lockWindow;
  std::function<bool()> recording;  // the run button and hot key wait while the recorder records
  // A failure the run says, told before its box is shown.
  std::function<void(TextView text)> failureReported;
};

class ScriptRunControls final : public MainWindowComponent {
 public:
  explicit ScriptRunControls(ScriptRunControlsParts parts);
  ScriptRunControls(const ScriptRunControls&) = delete;
  ScriptRunControls& operator=(const ScriptRunControls&) = delete;

  // The run button's command: the common checks, then a start or a stop.
  void RunButton() {
    if (!parts_.recording()) run_.RunButton();
  }
  bool Running() const { return run_.Running(); }
  void StopIfRunning() { run_.StopIfRunning(); }
  InputSender& Sender() { return run_.Sender(); }
  SoundPlayer& Sound() { return run_.Sound(); }
  SharedSystemKeyChoices& SystemKeys() { return run_.SystemKeys(); }
  RunHotKey& HotKey() { return hotKey_; }

  ComponentRoutes Routes() const override;
  void OnCommand(int id, int code, HWND control) override;
  // Running waits for the start-up data.
  void StartUpDataReady(bool ready) override;
  void Closing() override { run_.StopIfRunning(); }

 private:
  MainRunParts RunParts();
  void ShowRunState(bool running);

  MainWindowServices& services_;
  ScriptRunControlsParts parts_;
  MainRunControl run_;  // after all a run reaches, so it goes first
  RunHotKey hotKey_;    // after the run it starts
};

}  // namespace kv::win
