#include "ui/StartupLoader.h"

#include <chrono>
#include <random>
#include <utility>

#include "base/ExceptionBarrier.h"
#include "base/HiddenWindow.h"
#include "base/ProgramFolder.h"
#include "base/WideText.h"
#include "settings/SystemLanguage.h"
#include "settings/TextFileDecoding.h"
#include "ui/DialogControls.h"
#include "ui/UpdateOfferWindows.h"

namespace kv::win {
namespace {

constexpr wchar_t kClassName[] = L"KvStartupLoader";
constexpr UINT kFetchedMessage = WM_APP + 1;
constexpr UINT_PTR kDailyTimer = 1;      // Timer1
constexpr UINT_PTR kAfterLoadTimer = 2;  // Timer2
constexpr UINT_PTR kResumeTimer = 3;     // Timer3
constexpr UINT kAfterLoadMs = 1200;
constexpr UINT kDailyMs = 1000;
constexpr UINT kResumeMs = 1000;
constexpr int kChinesePrc = 2052;
constexpr std::size_t kMaxDeploymentFile = 64 * 1024;

// Seeded from the clock, like the draws it stands for.
RandomBelow ClockRandom() {
  auto engine = std::make_shared<std::mt19937>(static_cast<std::uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return [engine](std::uint32_t bound) -> std::uint32_t {
    if (bound == 0) return 0;
    return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(*engine);
  };
}

void SetWindowTimer(HWND window, UINT_PTR id, UINT intervalMs, bool enabled) {
  if (enabled) {
    SetTimer(window, id, intervalMs, nullptr);
  } else {
    KillTimer(window, id);
  }
}

}  // namespace

StartupLoader::StartupLoader(StartupLoaderParts parts)
    : parts_(std::move(parts)), cycle_(*this, parts_.lookup, ClockRandom()) {
  window_.reset(CreateHiddenWindow(kClassName, HWND_MESSAGE, 0));
  AttachProcedure(window_.get(), &WindowProc, this);
  EnableControl(parts_.runButton, false);
  EnableControl(parts_.importButton, false);
}

StartupLoader::~StartupLoader() {
  AttachProcedure(window_.get(), nullptr, nullptr);
  EndWorker();
}

LRESULT CALLBACK StartupLoader::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  auto* loader = AttachedComponent<StartupLoader>(hwnd);
  if (loader == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return Guarded(loader->parts_.owner, LRESULT{0}, [&]() -> LRESULT {
    if (message == WM_TIMER) {
      loader->OnTimer(wParam);
      return 0;
    }
    if (message == kFetchedMessage) {
      loader->OnFetched();
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  });
}

void StartupLoader::OnTimer(UINT_PTR id) {
  if (id == kAfterLoadTimer) cycle_.AfterLoadTick();
  if (id == kDailyTimer) cycle_.DailyTick();
  if (id == kResumeTimer) cycle_.ResumeTick();
}

void StartupLoader::OnFetched() {
  std::optional<StartupFetch> fetch;
  {
    std::lock_guard<std::mutex> hold(lock_);
    fetch = std::exchange(fetched_, std::nullopt);
  }
  if (fetch) cycle_.Finish(*fetch);
}

// The hosts, the port and the keys come from "Service.ini" beside the
// program; without it nothing can log in and the load says so.
StartupServiceSettings StartupLoader::ReadServiceSettings() {
  StartupServiceSettings settings;
  const FileContents file =
      parts_.files.ReadFile(FromWide(ProgramFolder()) + Text(kDeploymentFileName),
                            kMaxDeploymentFile);
  if (file.status == FileReadStatus::Read) {
    settings.deployment = ReadDeploymentSettings(FromUtf8(file.bytes));
  }
  settings.cached_address = ToUtf8(parts_.programSettings.Read(u"temp", u"name", u""));
  settings.try_first_host = SystemLanguageId() == kChinesePrc;
  cipherKey_ = settings.deployment.CipherKey;
  return settings;
}

void StartupLoader::StartTask(TextView progressText) {
  EndWorker();
  if (!progress_) progress_ = ProgressWindow::Create(parts_.instance);
  if (progress_) progress_->Show(progressText);
  releaseRequested_ = false;
  worker_ = std::thread(&StartupLoader::RunWorker, this, ReadServiceSettings());
}

// TTestThread. The client is made here, so its connection belongs to this
// thread, which waits until the GUI thread has closed it.
void StartupLoader::RunWorker(StartupServiceSettings settings) {
  StartupFetch fetch;
  std::unique_ptr<Win32RemoteClientHost> host;
  std::unique_ptr<RmoStartupService> service;
  try {
    host = std::make_unique<Win32RemoteClientHost>(nullptr);
    service = std::make_unique<RmoStartupService>(sockets_, *host, std::move(settings));
    service->Client().Lookup = parts_.lookup;  // its boxes speak the interface language
    fetch = FetchStartupData(*service);
  } catch (const std::exception& error) {
    fetch.failure = FromUtf8(error.what());
  } catch (...) {
    fetch.failure = u"?";
  }
  std::unique_lock<std::mutex> hold(lock_);
  fetched_ = std::move(fetch);
  clientHost_ = std::move(host);
  service_ = std::move(service);
  PostMessageW(window_.get(), kFetchedMessage, 0, 0);
  released_.wait(hold, [this] { return releaseRequested_; });
}

void StartupLoader::ReleaseService() { EndWorker(); }

// The connection is closed while the worker that opened it still lives;
// then the worker may end.
void StartupLoader::EndWorker() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    service_.reset();
    clientHost_.reset();
    releaseRequested_ = true;
  }
  released_.notify_all();
  worker_.join();
}

void StartupLoader::StoreCachedAddress(const std::string& enciphered) {
  parts_.programSettings.Write(u"temp", u"name", FromUtf8(enciphered));
}

void StartupLoader::ShowKeyList(const std::vector<Text>& items) {
  FillCombo(parts_.keyList, items);
}

void StartupLoader::EnableRunAndImport() {
  EnableControl(parts_.runButton, true);
  EnableControl(parts_.importButton, true);
}

void StartupLoader::CloseProgress() {
  if (progress_) progress_->Close();
}

void StartupLoader::SetAfterLoadTimer(bool enabled) {
  SetWindowTimer(window_.get(), kAfterLoadTimer, kAfterLoadMs, enabled);
}

void StartupLoader::SetDailyTimer(bool enabled) {
  SetWindowTimer(window_.get(), kDailyTimer, kDailyMs, enabled);
}

void StartupLoader::SetResumeTimer(bool enabled) {
  SetWindowTimer(window_.get(), kResumeTimer, kResumeMs, enabled);
}

UpdateOfferOutcome StartupLoader::OfferUpdate(const UpdateRecord& record) {
  if (!service_ || !clientHost_) return UpdateOfferOutcome::NoUpdate;
  UpdateOfferWindows windows({parts_.owner, service_->Client(), *clientHost_, parts_.files,
                              parts_.lookup, [this] { cycle_.DisableDailyRefresh(); },
                              parts_.showInformation, parts_.askYesNo});
  return kv::OfferUpdate(record, cipherKey_, windows.ForcedWord(), windows, parts_.lookup);
}

}  // namespace kv::win
