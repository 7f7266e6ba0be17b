// The start-up data load as the main window lives it: each case is a trace of
// what the window is told to do, step by step, from the task's start through
// its result, the after-load check, the daily refresh and the resume.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/Text.h"
#include "core/remote/RemoteError.h"
#include "core/remote/StartupCycle.h"
#include "core/remote/StartupFetch.h"

namespace kv {
namespace {

struct RecordingHost final : StartupCycleHost {
  std::string trace;
  bool running = false;
  UpdateOfferOutcome offer = UpdateOfferOutcome::Offered;

  void Note(const std::string& step) { trace += (trace.empty() ? "" : " ") + step; }
  static std::string On(bool enabled) { return enabled ? "on" : "off"; }

  void StartTask(TextView text) override { Note("task:" + ToUtf8(text)); }
  void SetCaptionSuffix(TextView suffix) override { Note("suffix:" + ToUtf8(suffix)); }
  void SetApplicationTitle(TextView title) override { Note("title:" + ToUtf8(title)); }
  void StoreCachedAddress(const std::string& enciphered) override { Note("cache:" + enciphered); }
  void ShowKeyList(const std::vector<Text>& items) override {
    Note("keys:" + std::to_string(items.size()));
  }
  void EnableRunAndImport() override { Note("enable"); }
  void CloseProgress() override { Note("close"); }
  void SetAfterLoadTimer(bool enabled) override { Note("check:" + On(enabled)); }
  void SetDailyTimer(bool enabled) override { Note("daily:" + On(enabled)); }
  void SetResumeTimer(bool enabled) override { Note("resume:" + On(enabled)); }
  void SetLoadDeadline(bool enabled) override { Note("deadline:" + On(enabled)); }
  void AbandonTask() override { Note("abandon"); }
  void CompleteStartUp() override { Note("complete"); }
  void ShowInformation(TextView text) override { Note("box:" + ToUtf8(text)); }
  void ReleaseService() override { Note("release"); }
  UpdateOfferOutcome OfferUpdate(const UpdateRecord& record) override {
    Note("offer:" + record.soft_ver);
    return offer;
  }
  void LoadDriver() override { Note("driver"); }
  bool Running() override { return running; }
  void RunButton() override {
    Note("run-button");
    running = !running;
  }
};

// Draws the bound's last digit, so the trace shows which bound was asked.
std::uint32_t LastDigitOfBound(std::uint32_t bound) { return bound % 10; }

StartupFetch Connected() {
  StartupFetch fetch;
  fetch.connected = true;
  fetch.cached_address = "A1B2";
  fetch.key_items = std::vector<Text>{u"", u"A,65", u"B,66"};
  return fetch;
}

StartupFetch WithUpdate(StartupFetch fetch) {
  fetch.update = UpdateRecord{"VER", u"log", "", ""};
  return fetch;
}

struct CycleCase {
  const char* name;
  std::function<void(StartupCycle&, RecordingHost&)> steps;
  std::string trace;
};

const CycleCase kCases[] = {
    {"BeginDrawsTheNumbersThenStartsTheTask",
     [](StartupCycle& cycle, RecordingHost&) { cycle.Begin(); },
     // TitleNumber 10000 % 10 = 0: both later bounds are 0.
     "suffix: Ver:2012.934 - (0) title:0 task:正在获取按键信息,请稍候... deadline:on"},
    {"ALoadPastItsDeadlineIsAbandonedAsAFailedConnection",
     [](StartupCycle& cycle, RecordingHost& host) {
       cycle.Begin();
       host.trace.clear();
       cycle.LoadDeadlineTick();
       cycle.AfterLoadTick();
     },
     "deadline:off abandon check:on daily:on close check:off complete "
     "box:与服务器连接失败，请检查网络是否正常，或被杀毒软件或防火墙拦截。"
     "可点击咨询向作者反馈，谢谢您的支持。 enable release"},
    {"TheDeadlineAfterTheResultOnlyStopsItself",
     [](StartupCycle& cycle, RecordingHost& host) {
       cycle.Begin();
       cycle.Finish(Connected());
       host.trace.clear();
       cycle.LoadDeadlineTick();
       host.Note("|");  // nothing else follows
     },
     "deadline:off |"},
    {"ARefusedReplyIsNamedAsSuch",
     [](StartupCycle& cycle, RecordingHost&) {
       StartupFetch fetch;
       fetch.connected = true;
       fetch.failure = u"?";
       fetch.refusal = TransferFailure::ReplyTooLarge;
       cycle.Finish(fetch);
       cycle.AfterLoadTick();
     },
     "check:on daily:on close check:off complete "
     "box:获取按键信息失败：服务器的回复超出大小限制，已拒收 enable release"},
    {"ConnectedLoadFillsTheListAndCompletesOnce",
     [](StartupCycle& cycle, RecordingHost&) {
       cycle.Finish(Connected());
       cycle.AfterLoadTick();
       cycle.Finish(Connected());
       cycle.AfterLoadTick();
     },
     "cache:A1B2 keys:3 enable check:on daily:on close check:off complete release driver "
     "cache:A1B2 keys:3 enable check:on daily:on close check:off release driver"},
    {"NoConnectionSaysSoAndUnlocksRunAndImport",
     [](StartupCycle& cycle, RecordingHost&) {
       cycle.Finish(StartupFetch{});
       cycle.AfterLoadTick();
     },
     "check:on daily:on close check:off complete "
     "box:与服务器连接失败，请检查网络是否正常，或被杀毒软件或防火墙拦截。"
     "可点击咨询向作者反馈，谢谢您的支持。 enable release"},
    {"AFailureAfterTheLoginStillCompletesAndIsNamed",
     [](StartupCycle& cycle, RecordingHost&) {
       StartupFetch fetch;
       fetch.connected = true;
       fetch.failure = u"no such table: Keyboard";
       cycle.Finish(fetch);
       cycle.AfterLoadTick();
     },
     "check:on daily:on close check:off complete box:获取按键信息失败：no such table: Keyboard "
     "enable release"},
    {"CheckWaitsForTheData", [](StartupCycle& cycle, RecordingHost&) { cycle.AfterLoadTick(); },
     ""},
    {"UpdateIsOfferedBeforeTheDriverLoads",
     [](StartupCycle& cycle, RecordingHost&) {
       cycle.Finish(WithUpdate(Connected()));
       cycle.AfterLoadTick();
     },
     "cache:A1B2 keys:3 enable check:on daily:on close check:off complete offer:VER release "
     "driver"},
    {"ForcedUpdateLeavesTheRestToTheEndingProgram",
     [](StartupCycle& cycle, RecordingHost& host) {
       host.offer = UpdateOfferOutcome::Forced;
       cycle.Finish(WithUpdate(Connected()));
       cycle.AfterLoadTick();
     },
     "cache:A1B2 keys:3 enable check:on daily:on close check:off complete offer:VER"},
    {"DailyRefreshOnThe86401stTickStopsAndResumesTheRun",
     [](StartupCycle& cycle, RecordingHost& host) {
       cycle.Finish(Connected());
       cycle.AfterLoadTick();
       host.trace.clear();
       host.running = true;
       for (int tick = 0; tick < 86'400; ++tick) cycle.DailyTick();
       host.Note("|");
       cycle.DailyTick();
       cycle.ResumeTick();  // the data of the first load is there: the run goes on
       cycle.Finish(Connected());
     },
     "| daily:off run-button resume:on suffix: Ver:2012.934 - (0) title:0 "
     "task:正在获取按键信息,请稍候... deadline:on resume:off run-button cache:A1B2 keys:3 enable "
     "check:on "
     "daily:on close"},
    {"ResumeWaitsForTheFirstLoad",
     [](StartupCycle& cycle, RecordingHost&) {
       cycle.ResumeTick();
       cycle.Finish(StartupFetch{});
       cycle.ResumeTick();
     },
     "check:on daily:on close resume:off run-button"},
    {"ResumeWaitsWhileARunIsOn",
     [](StartupCycle& cycle, RecordingHost& host) {
       cycle.Finish(Connected());
       host.trace.clear();
       host.running = true;
       cycle.ResumeTick();
     },
     ""},
    {"AnOfferedUpdateEndsTheDailyRefresh",
     [](StartupCycle& cycle, RecordingHost& host) {
       cycle.DisableDailyRefresh();
       cycle.Finish(Connected());
       host.trace.clear();
       cycle.DailyTick();
     },
     "daily:off"},
};

class StartupCycleTest : public ::testing::TestWithParam<CycleCase> {};

TEST_P(StartupCycleTest, Trace) {
  RecordingHost host;
  const TextLookup lookup;
  StartupCycle cycle(host, lookup, LastDigitOfBound);
  GetParam().steps(cycle, host);
  EXPECT_EQ(host.trace, GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(Steps, StartupCycleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupCycleNumbers, TitleNumberIsDrawnOnceAndBoundsTheOthers) {
  RecordingHost host;
  const TextLookup lookup;
  std::vector<std::uint32_t> bounds;
  StartupCycle cycle(host, lookup, [&](std::uint32_t bound) {
    bounds.push_back(bound);
    return bound == 10000 ? 7u : bound - 1;
  });
  cycle.Begin();
  cycle.Begin();
  EXPECT_EQ(bounds, (std::vector<std::uint32_t>{10000, 154, 231, 154, 231}));
  EXPECT_NE(host.trace.find("suffix: Ver:2012.934 - (153) title:230"), std::string::npos);
}

struct FakeService final : StartupService {
  bool answers = true;
  std::vector<Text> rows;
  bool queryFails = false;
  TransferFailure failure = TransferFailure::None;

  ConnectOutcome Connect() override {
    return {answers, answers ? std::optional<std::string>("C0FFEE") : std::nullopt};
  }
  std::vector<Text> KeyRows() override {
    if (queryFails) throw RemoteError(u"服务器出错", failure);
    return rows;
  }
  std::optional<UpdateRecord> UpdateRow() override { return UpdateRecord{"V", u"", "", ""}; }
};

TEST(StartupFetchTest, ReadsKeysAndUpdateOnlyAfterALogin) {
  FakeService service;
  service.rows = {u"A,65", u"B,66"};
  const StartupFetch fetch = FetchStartupData(service);
  EXPECT_TRUE(fetch.connected);
  EXPECT_EQ(fetch.cached_address, "C0FFEE");
  EXPECT_EQ(fetch.key_items, (std::vector<Text>{u"", u"A,65", u"B,66"}));
  EXPECT_TRUE(fetch.update.has_value());

  service.answers = false;
  const StartupFetch refused = FetchStartupData(service);
  EXPECT_FALSE(refused.connected);
  EXPECT_FALSE(refused.key_items.has_value());
  EXPECT_FALSE(refused.update.has_value());
}

TEST(StartupFetchTest, EmptyKeyboardGivesAnEmptyListAndAFailedQueryIsKept) {
  FakeService service;
  EXPECT_EQ(FetchStartupData(service).key_items, std::vector<Text>{});

  service.queryFails = true;
  const StartupFetch fetch = FetchStartupData(service);
  EXPECT_EQ(fetch.failure, Text(u"服务器出错"));
  EXPECT_EQ(fetch.refusal, TransferFailure::None);
  EXPECT_FALSE(fetch.key_items.has_value());

  // Only a refused reply is carried as one; a lost connection keeps its text.
  for (const auto& [thrown, kept] :
       {std::pair{TransferFailure::ReplyDamaged, TransferFailure::ReplyDamaged},
        std::pair{TransferFailure::ReplyTooLarge, TransferFailure::ReplyTooLarge},
        std::pair{TransferFailure::ConnectionLost, TransferFailure::None}}) {
    service.failure = thrown;
    EXPECT_EQ(FetchStartupData(service).refusal, kept);
  }
}

}  // namespace
}  // namespace kv
