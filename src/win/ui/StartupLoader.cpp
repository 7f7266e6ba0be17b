#include "win/ui/StartupLoader.h"

#include <chrono>
#include <random>
#include <utility>

#include "core/settings/TextFileDecoding.h"
#include "win/base/ExceptionBarrier.h"
#include "win/base/HiddenWindow.h"
#include "win/base/ProgramFolder.h"
#include "win/base/WideText.h"
#include "win/settings/SystemLanguage.h"
#include "win/ui/UpdateOfferWindows.h"

namespace kv::win {
namespace {

constexpr wchar_t kClassName[] = L"KvStartupLoader";
constexpr UINT kFetchedMessage = WM_APP + 1;
constexpr UINT_PTR kDailyTimer = 1;
constexpr UINT_PTR kAfterLoadTimer = 2;
constexpr UINT_PTR kResumeTimer = 3;
constexpr UINT_PTR kDeadlineTimer = 4;
constexpr UINT kAfterLoadMs = 1200;
constexpr UINT kDailyMs = 1000;
constexpr UINT kResumeMs = 1000;
constexpr int kChinesePrc = 2052;
constexpr std::size_t kMaxDeploymentFile = 64 * 1024;

// Seeded from the clock, like the draws it stands for.
RandomBelow ClockRandom() {
  auto engine = std::make_shared<std::mt19937>(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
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
    : parts_(std::move(parts)),
      cycle_(*this, parts_.lookup, ClockRandom()),
      sockets_(std::make_shared<WinsockSocketSystem>()) {
  window_.reset(CreateHiddenWindow(kClassName, HWND_MESSAGE, 0));
  AttachProcedure(window_.get(), &WindowProc, this);
  parts_.runAndImportAllowed(false);
}

StartupLoader::~StartupLoader() {
  AttachProcedure(window_.get(), nullptr, nullptr);
  EndWorker();
}

LRESULT CALLBACK StartupLoader::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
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
  if (id == kDeadlineTimer) cycle_.LoadDeadlineTick();
}

// The result of the current task (one that was let go posts nothing that
// counts): the GUI thread takes the client over and runs its keep-alive.
void StartupLoader::OnFetched() {
  if (!work_) return;
  std::optional<StartupFetch> fetch;
  {
    std::lock_guard<std::mutex> hold(work_->lock);
    fetch = std::exchange(work_->fetched, std::nullopt);
  }
  if (!fetch) return;
  if (work_->service) {
    work_->service->Connection().TakeOver();
    // Its boxes speak the interface language.
    work_->service->Connection().UseLanguage(parts_.lookup);
  }
  cycle_.Finish(*fetch);
}

// The hosts, the port and the keys come from "Service.ini" beside the
// program; without it nothing can log in and the load says so.
StartupServiceSettings StartupLoader::ReadServiceSettings() {
  StartupServiceSettings settings;
  const FileContents file = parts_.files.ReadFile(
      FromWide(ProgramFolder()) + Text(kDeploymentFileName), kMaxDeploymentFile);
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
  if (!progress_) progress_ = ProgressWindow::Create(parts_.instance, parts_.lookup);
  if (progress_) progress_->Show(progressText);
  work_ = std::make_shared<StartupWork>();
  work_->notify = window_.get();
  work_->sockets = sockets_;
  // The host lives inside the work, so its ticks always find the work.
  StartupWork* const work = work_.get();
  work_->clientHost = std::make_unique<Win32RemoteClientHost>(
      [work] {
        if (work->service) work->service->Connection().KeepAliveTick();
      },
      parts_.logInstead);
  std::thread(&StartupLoader::RunWorker, work_, ReadServiceSettings()).detach();
}

// The worker thread. The client is made here, so its connection belongs to this
// thread, which hands it to the GUI thread with the result and waits until
// it is let go; then it closes the connection (waiting, if need be, for a
// reconnect in progress) and ends. Let go before its result, it only ends.
void StartupLoader::RunWorker(std::shared_ptr<StartupWork> work, StartupServiceSettings settings) {
  StartupFetch fetch;
  std::unique_ptr<RemoteStartupService> service;
  try {
    service = std::make_unique<RemoteStartupService>(*work->sockets, *work->clientHost,
                                                     std::move(settings));
    fetch = FetchStartupData(*service);
  } catch (const std::exception& error) {
    fetch.failure = FromUtf8(error.what());
  } catch (...) {
    fetch.failure = u"?";
  }
  std::unique_lock<std::mutex> hold(work->lock);
  if (!work->releaseRequested) {
    work->fetched = std::move(fetch);
    work->service = std::move(service);
    PostMessageW(work->notify, kFetchedMessage, 0, 0);
    work->released.wait(hold, [&] { return work->releaseRequested; });
    service = std::move(work->service);
  }
  hold.unlock();
  service.reset();
}

void StartupLoader::ReleaseService() { EndWorker(); }

// The keep-alive stops here (its timer is this thread's); the worker closes
// the connection. Nothing waits for it: a worker stuck on a stalled service
// ends with its socket's time-out, or with the process.
void StartupLoader::EndWorker() {
  if (!work_) return;
  KillTimer(window_.get(), kDeadlineTimer);
  if (work_->clientHost) work_->clientHost->SetKeepAliveTimer(false);
  {
    std::lock_guard<std::mutex> hold(work_->lock);
    work_->releaseRequested = true;
  }
  work_->released.notify_all();
  work_.reset();
}

void StartupLoader::StoreCachedAddress(const std::string& enciphered) {
  parts_.programSettings.Write(u"temp", u"name", FromUtf8(enciphered));
}

void StartupLoader::ShowKeyList(const std::vector<Text>& items) { parts_.keyListLoaded(items); }

void StartupLoader::EnableRunAndImport() { parts_.runAndImportAllowed(true); }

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

void StartupLoader::SetLoadDeadline(bool enabled) {
  SetWindowTimer(window_.get(), kDeadlineTimer, static_cast<UINT>(kLoadDeadlineMs), enabled);
}

void StartupLoader::SetCaptionSuffix(TextView suffix) {
  captionSuffix_ = Text(suffix);
  parts_.setCaptionSuffix(suffix);
}

UpdateOfferOutcome StartupLoader::OfferUpdate(const UpdateRecord& record) {
  if (!work_ || !work_->service) return UpdateOfferOutcome::NoUpdate;
  UpdateOfferWindows windows({parts_.owner, work_->service->Connection(), *work_->clientHost,
                              parts_.files, parts_.lookup, captionSuffix_,
                              [this] { cycle_.DisableDailyRefresh(); }, parts_.showInformation,
                              parts_.askYesNo, parts_.logInstead});
  return kv::OfferUpdate(record, cipherKey_, windows.ForcedWord(), windows, parts_.lookup);
}

}  // namespace kv::win
