#pragma once
// The start-up data load of the main window: the progress window, the worker
// (TTestThread) that logs in and reads the key list and the update record,
// and on the GUI thread the result, the after-load check (Timer2), the daily
// refresh (Timer1) and the resume of a run it stopped (Timer3). The worker
// keeps its connection's thread alive until the check has used and closed it.
#include <windows.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "base/Handles.h"
#include "platform/FileStore.h"
#include "platform/SettingsStore.h"
#include "remote/RmoStartupService.h"
#include "remote/StartupCycle.h"
#include "remote/Win32RemoteClientHost.h"
#include "remote/WinsockSocket.h"
#include "ui/ProgressWindow.h"

namespace kv::win {

struct StartupLoaderParts {
  HINSTANCE instance;
  HWND owner;    // the main window: boxes and the update window sit on it
  HWND keyList;  // KeyList on the key page
  HWND runButton;
  HWND importButton;
  SettingsStore& programSettings;  // the CachedServerAddress, "temp"/"name"
  FileStore& files;
  const TextLookup& lookup;
  std::function<void(TextView suffix)> setCaptionSuffix;
  std::function<void()> completeStartUp;
  std::function<bool()> running;
  std::function<void()> runButtonCommand;
  std::function<void()> loadDriver;
  std::function<void(TextView text)> showInformation;
  std::function<bool(TextView question)> askYesNo;
};

class StartupLoader final : private StartupCycleHost {
 public:
  explicit StartupLoader(StartupLoaderParts parts);
  ~StartupLoader() override;
  StartupLoader(const StartupLoader&) = delete;
  StartupLoader& operator=(const StartupLoader&) = delete;

  // The first load, at the end of the main window's creation.
  void Begin() { cycle_.Begin(); }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR id);
  void OnFetched();
  void RunWorker(StartupServiceSettings settings);
  StartupServiceSettings ReadServiceSettings();
  void EndWorker();

  // StartupCycleHost
  void StartTask(TextView progressText) override;
  void SetCaptionSuffix(TextView suffix) override { parts_.setCaptionSuffix(suffix); }
  void SetApplicationTitle(TextView) override {}
  void StoreCachedAddress(const std::string& enciphered) override;
  void ShowKeyList(const std::vector<Text>& items) override;
  void EnableRunAndImport() override;
  void CloseProgress() override;
  void SetAfterLoadTimer(bool enabled) override;
  void SetDailyTimer(bool enabled) override;
  void SetResumeTimer(bool enabled) override;
  void CompleteStartUp() override { parts_.completeStartUp(); }
  void ShowInformation(TextView text) override { parts_.showInformation(text); }
  void ReleaseService() override;
  UpdateOfferOutcome OfferUpdate(const UpdateRecord& record) override;
  void LoadDriver() override { parts_.loadDriver(); }
  bool Running() override { return parts_.running(); }
  void RunButton() override { parts_.runButtonCommand(); }

  StartupLoaderParts parts_;
  StartupCycle cycle_;
  OwnedWindow window_;  // receives the timers and the worker's "done"
  std::unique_ptr<ProgressWindow> progress_;
  WinsockSocketSystem sockets_;
  std::string cipherKey_;

  // Shared with the worker: what it fetched, the client it logged in with
  // (made on its thread), and the word that lets it end.
  std::mutex lock_;
  std::condition_variable released_;
  bool releaseRequested_ = false;
  std::optional<StartupFetch> fetched_;
  std::unique_ptr<Win32RemoteClientHost> clientHost_;
  std::unique_ptr<RmoStartupService> service_;
  std::thread worker_;  // TTestThread
};

}  // namespace kv::win
