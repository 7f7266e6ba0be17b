#pragma once
// The start-up data load seen from the main window: a task fetches the key
// list and the update record on a worker; its result is applied on the GUI
// thread; 1.2 s later the after-load check reports a failed connection or
// offers an update and loads the driver library. Every 24 hours of running
// the load repeats, stopping a running script first and starting it again
// once the data is back.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"
#include "core/remote/StartupFetch.h"
#include "core/remote/UpdateOffer.h"

namespace kv {

// The main window's side of the cycle. Every call comes on the GUI thread.
class StartupCycleHost {
 public:
  virtual ~StartupCycleHost() = default;
  // Shows the progress window with the text and starts the worker.
  virtual void StartTask(TextView progress_text) = 0;
  virtual void SetCaptionSuffix(TextView suffix) = 0;
  virtual void SetApplicationTitle(TextView title) = 0;
  virtual void StoreCachedAddress(const std::string& enciphered) = 0;
  virtual void ShowKeyList(const std::vector<Text>& items) = 0;
  virtual void EnableRunAndImport() = 0;
  virtual void CloseProgress() = 0;
  // The after-load timer (1200 ms), the daily timer (1000 ms) and the resume
  // timer (1000 ms).
  virtual void SetAfterLoadTimer(bool enabled) = 0;
  virtual void SetDailyTimer(bool enabled) = 0;
  virtual void SetResumeTimer(bool enabled) = 0;
  // The load's deadline (kLoadDeadlineMs after the task's start).
  virtual void SetLoadDeadline(bool enabled) = 0;
  // Leaves the running worker to end by itself, its connection closed as it
  // goes; its result is never applied.
  virtual void AbandonTask() = 0;
  // The start-up completion: hot keys, ready text, desktop shortcut.
  virtual void CompleteStartUp() = 0;
  virtual void ShowInformation(TextView text) = 0;
  // Closes the service connection the task opened.
  virtual void ReleaseService() = 0;
  virtual UpdateOfferOutcome OfferUpdate(const UpdateRecord& record) = 0;
  virtual void LoadDriver() = 0;
  virtual bool Running() = 0;
  virtual void RunButton() = 0;
};

inline constexpr TranslatableText kGetKeyInfo = {"GetKbInfo_lang",
                                                 u"正在获取按键信息,请稍候..."};
inline constexpr TranslatableText kConnectionFailed = {
    "LinkServerErr_lang",
    u"与服务器连接失败，请检查网络是否正常，或被杀毒软件或防火墙拦截。"
    u"可点击咨询向作者反馈，谢谢您的支持。"};
// Ours: the service answered the login but a later request failed.
inline constexpr TranslatableText kStartupDataFailed = {"GetKbInfoFail_lang",
                                                        u"获取按键信息失败：{error}"};
inline constexpr TranslatableText kVersionWord = {"SoftVer_lang", u" Ver:"};

// A load that has not finished this long after its start is abandoned as a
// failed connection: a service that accepts and then stalls or trickles must
// not keep Run and Import locked.
inline constexpr std::int32_t kLoadDeadlineMs = 15000;

// Draws 0 .. bound - 1 (0 for a bound of 0).
using RandomBelow = std::function<std::uint32_t(std::uint32_t bound)>;

class StartupCycle {
 public:
  StartupCycle(StartupCycleHost& host, const TextLookup& lookup, RandomBelow random);

  // A new task: the caption suffix and title numbers, then the worker.
  void Begin();
  // The worker's result, on the GUI thread: the task's effects and the
  // completion step.
  void Finish(const StartupFetch& fetch);
  void AfterLoadTick();
  // The deadline passed: a task still running is abandoned.
  void LoadDeadlineTick();
  void DailyTick();
  void ResumeTick();
  // Once an update was offered the daily load stops for good.
  void DisableDailyRefresh();

  bool DataReady() const { return dataReady_; }
  bool ServerConnected() const { return connected_; }

 private:
  StartupCycleHost& host_;
  const TextLookup& lookup_;
  RandomBelow random_;
  std::optional<std::uint32_t> titleNumber_;  // TitleNumber, drawn by the first task
  bool dataReady_ = false;
  bool connected_ = false;
  bool taskRunning_ = false;
  bool startUpCompleted_ = false;
  bool dailyDisabled_ = false;
  std::int64_t dailyTicks_ = 0;
  std::optional<UpdateRecord> update_;
  std::optional<Text> failure_;
};

}  // namespace kv
