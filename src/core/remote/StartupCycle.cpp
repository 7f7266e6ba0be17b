/*
 * Drives the start-up load through StartupCycleHost callbacks: Begin starts the task, Finish
 * applies the worker's result, and the timer ticks follow. AfterLoadTick acts only once dataReady_
 * is set; it then reports the failure, or offers the update and loads the driver. LoadDeadlineTick
 * abandons a task still running. DailyTick counts toward the 24-hour reload, and ResumeTick
 * restarts a script that the reload stopped.
 */
#include "core/remote/StartupCycle.h"

#include <utility>

#include "core/language/TextFill.h"
#include "core/remote/RemoteTexts.h"
#include "core/remote/StartupData.h"
#include "core/wire/SoftwareVersion.h"

namespace kv {
namespace {

constexpr std::uint32_t kTitleNumbers = 10000;  // TitleNumber: 0 to 9999

}  // namespace

StartupCycle::StartupCycle(StartupCycleHost& host, const TextLookup& lookup, RandomBelow random)
    : host_(host), lookup_(lookup), random_(std::move(random)) {}

void StartupCycle::Begin() {
  // The title number is drawn by the first task and reused by each later one. For a title number
  // of 100, the caption number lies in 0..2199 and the title in 0..3299.
  if (!titleNumber_) titleNumber_ = random_(kTitleNumbers);
  const std::uint32_t title = *titleNumber_;
  host_.SetCaptionSuffix(CaptionSuffix(Translated(lookup_, kVersionWord), random_(22 * title)));
  host_.SetApplicationTitle(DecimalText(random_(33 * title)));
  connected_ = false;
  taskRunning_ = true;
  host_.StartTask(Translated(lookup_, kGetKeyInfo));
  host_.SetLoadDeadline(true);
}

// A task that failed after its login still completes: the check reports the
// failure and the window stays usable.
void StartupCycle::Finish(const StartupFetch& fetch) {
  taskRunning_ = false;
  connected_ = fetch.connected && !fetch.failure;
  // A refusal's text wins over a failure text; the update is kept only for a connection that had
  // no failure.
  failure_ = fetch.refusal != TransferFailure::None
                 ? TransferFailureText(fetch.refusal, SocketError::None, lookup_)
                 : fetch.failure;
  update_ = connected_ ? fetch.update : std::nullopt;
  if (fetch.cached_address) host_.StoreCachedAddress(*fetch.cached_address);
  if (fetch.key_items) host_.ShowKeyList(*fetch.key_items);
  if (connected_) host_.EnableRunAndImport();
  dataReady_ = true;
  host_.SetAfterLoadTimer(true);
  host_.SetDailyTimer(!dailyDisabled_);
  host_.CloseProgress();
}

void StartupCycle::AfterLoadTick() {
  if (!dataReady_) return;
  host_.SetAfterLoadTimer(false);
  // std::exchange makes the start-up completion run only on the first check ever.
  if (!std::exchange(startUpCompleted_, true)) host_.CompleteStartUp();
  if (!connected_) {
    host_.ShowInformation(failure_ ? FillIn(Translated(lookup_, kStartupDataFailed), u"error",
                                            remote_texts::RemoteFailureText(*failure_, lookup_))
                                   : Translated(lookup_, kConnectionFailed));
    host_.EnableRunAndImport();
    host_.ReleaseService();
    return;
  }
  // A forced update returns before the service is released or the driver loaded.
  if (update_ && host_.OfferUpdate(*update_) == UpdateOfferOutcome::Forced) return;
  update_.reset();
  host_.ReleaseService();
  host_.LoadDriver();
}

// Abandoned, the task counts as a load that found no service.
void StartupCycle::LoadDeadlineTick() {
  host_.SetLoadDeadline(false);
  if (!taskRunning_) return;
  host_.AbandonTask();
  // An empty fetch yields no failure text, so the check shows kConnectionFailed.
  Finish(StartupFetch{});
}

void StartupCycle::DailyTick() {
  if (dailyDisabled_) return host_.SetDailyTimer(false);
  if (!DailyRefreshDue(dailyTicks_)) {
    ++dailyTicks_;
    return;
  }
  host_.SetDailyTimer(false);
  // A running script is stopped before the reload, and the resume timer restarts it.
  if (host_.Running()) {
    host_.RunButton();
    host_.SetResumeTimer(true);
  }
  Begin();
  dailyTicks_ = 0;
}

void StartupCycle::ResumeTick() {
  if (host_.Running() || !dataReady_) return;
  host_.SetResumeTimer(false);
  host_.RunButton();
}

void StartupCycle::DisableDailyRefresh() {
  dailyDisabled_ = true;
  host_.SetDailyTimer(false);
}

}  // namespace kv
