#pragma once
// The start-up data load of the main window: the progress window, the worker
// thread that logs in and reads the key list and the update record, and on
// the GUI thread the result, the check after the load, the daily refresh, the
// resume of a run it stopped and the load's deadline, each on a timer.
//
// The client is used by one thread at a time: the worker during the load,
// then the GUI thread, which takes it over with the result and runs its
// keep-alive until the check is done. The worker keeps the thread that opened
// the connection alive until then, and closes it itself. The GUI thread never
// waits for the worker: a load past its deadline, or one still running when
// the window goes, is left to end by itself.
#include <windows.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/platform/FileStore.h"
#include "core/platform/SettingsStore.h"
#include "core/remote/RemoteStartupService.h"
#include "core/remote/StartupCycle.h"
#include "korvane/Win32Handles.h"
#include "win/remote/Win32RemoteClientHost.h"
#include "win/remote/WinsockSocket.h"
#include "win/ui/ProgressWindow.h"

namespace kv::win {

// What the load tells the window, and what it asks of it. The loader owns
// no control of the window: the window and its components act on these.
struct StartupLoaderParts {
  HINSTANCE instance;
  HWND owner;                      // the main window: boxes and the update window sit on it
  SettingsStore& programSettings;  // the address that answered last time, "temp"/"name"
  FileStore& files;
  const TextLookup& lookup;
  // The key list arrived.
  std::function<void(const std::vector<Text>& keys)> keyListLoaded;
  // Running and importing wait for the load: false at creation, true once
  // the load is over.
  std::function<void(bool allowed)> runAndImportAllowed;
  std::function<void(TextView suffix)> setCaptionSuffix;
  std::function<void(TextView title)> setApplicationTitle;
  std::function<void()> completeStartUp;
  std::function<bool()> running;
  std::function<void()> runButtonCommand;
  std::function<void()> loadDriver;
  // Failures and other news of the load.
  std::function<void(TextView text)> showInformation;
  std::function<bool(TextView question)> askYesNo;
  // Under "/quiet": a line of the log in place of the update window and of
  // the connection's own boxes; any thread may call it. Null: they show.
  std::function<void(TextView text)> logInstead;
};

// What the loader and one worker share. The worker holds it as well, so a
// worker left to end by itself finds it after the loader has gone.
struct StartupWork {
  std::mutex lock;
  std::condition_variable released;
  bool releaseRequested = false;  // the loader wants nothing more from it
  HWND notify = nullptr;          // told when the result is there
  std::optional<StartupFetch> fetched;
  std::shared_ptr<WinsockSocketSystem> sockets;
  // Made on the GUI thread, whose keep-alive timer it runs once the client
  // is taken over.
  std::unique_ptr<Win32RemoteClientHost> clientHost;
  std::unique_ptr<RemoteStartupService> service;  // handed over with the result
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
  static void RunWorker(std::shared_ptr<StartupWork> work, StartupServiceSettings settings);
  StartupServiceSettings ReadServiceSettings();
  // Lets the worker close its connection and end, without waiting for it.
  void EndWorker();

  // StartupCycleHost
  void StartTask(TextView progressText) override;
  void SetCaptionSuffix(TextView suffix) override;
  void SetApplicationTitle(TextView title) override { parts_.setApplicationTitle(title); }
  void StoreCachedAddress(const std::string& enciphered) override;
  void ShowKeyList(const std::vector<Text>& items) override;
  void EnableRunAndImport() override;
  void CloseProgress() override;
  void SetAfterLoadTimer(bool enabled) override;
  void SetDailyTimer(bool enabled) override;
  void SetResumeTimer(bool enabled) override;
  void SetLoadDeadline(bool enabled) override;
  void AbandonTask() override { EndWorker(); }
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
  std::shared_ptr<WinsockSocketSystem> sockets_;
  std::string cipherKey_;
  Text captionSuffix_;                 // the update window's caption carries it too
  std::shared_ptr<StartupWork> work_;  // the current task's, until released
};

}  // namespace kv::win
