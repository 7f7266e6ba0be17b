// The update offer and the start button's download against a scripted
// service connection and a recording host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <variant>

#include "RecordingStartHost.h"
#include "wire/StringCipher.h"
#include "remote/UpdateDownload.h"
#include "remote/UpdateOffer.h"

namespace kv {
namespace {

using ::testing::ElementsAre;

constexpr std::string_view kKey = "KorvaneKey12";

// What the service sends, in order: integers and texts (the texts' lengths
// are integers of their own, as on the wire), and file blocks. When the
// script runs out the connection is gone (socket error 10054).
using Reply = std::variant<std::int32_t, std::string>;

constexpr char kDamagedBlock[] = "<damaged block>";

struct ScriptedChannel final : UpdateChannel {
  std::deque<Reply> replies;
  std::vector<std::string> sent;  // "9998", "9997", "len:3", "text:a.b"
  std::vector<std::string> files;
  std::set<std::string> unwritable;  // local paths whose file cannot be written
  ChannelFailure failure;

  void Fail(TransferFailure kind) {
    if (failure.kind == TransferFailure::None) {
      failure = {kind, kind == TransferFailure::ConnectionLost ? 10054 : 0};
    }
  }
  void SendInt(std::int32_t value) override { sent.push_back(std::to_string(value)); }
  void SendText(std::string_view bytes) override { sent.push_back("text:" + std::string(bytes)); }
  std::int32_t ReadInt() override {
    if (replies.empty() || !std::holds_alternative<std::int32_t>(replies.front())) {
      Fail(TransferFailure::ConnectionLost);
      return -1;
    }
    const auto value = std::get<std::int32_t>(replies.front());
    replies.pop_front();
    return value;
  }
  std::optional<std::string> ReadText(std::int32_t length) override {
    if (replies.empty() || !std::holds_alternative<std::string>(replies.front())) {
      Fail(TransferFailure::ConnectionLost);
      return std::nullopt;
    }
    std::string text = std::get<std::string>(replies.front());
    replies.pop_front();
    if (static_cast<std::int32_t>(text.size()) != length) return std::nullopt;
    return text;
  }
  // The block is taken whole before the file is written, as on the wire.
  bool ReceiveFile(const std::string& path) override {
    if (replies.empty() || !std::holds_alternative<std::string>(replies.front())) {
      Fail(TransferFailure::ConnectionLost);
      return false;
    }
    const std::string block = std::get<std::string>(replies.front());
    replies.pop_front();
    if (block == kDamagedBlock) Fail(TransferFailure::ReplyDamaged);
    if (unwritable.count(path) != 0) Fail(TransferFailure::FileNotWritten);
    if (failure.kind != TransferFailure::None) return false;
    files.push_back(path);
    return true;
  }
  void LetMessagesFlow() override {}
  ChannelFailure Failure() override { return failure; }

  void Text(const std::string& text) {
    replies.emplace_back(static_cast<std::int32_t>(text.size()));
    replies.emplace_back(text);
  }
};

// The service's answer to 9998 for version 2012935 and the given list.
void OfferFiles(ScriptedChannel& channel, const std::string& list) {
  channel.replies.emplace_back(1);
  channel.replies.emplace_back(2012935);
  channel.replies.emplace_back(7);
  channel.Text("upd\\");
  channel.Text("Korvane.exe");
  channel.Text(list);
}

TEST(UpdateDownloadTest, DownloadsListsAndStartsTheUpdaterRefusingNamesOutsideTheFolder) {
  ScriptedChannel channel;
  OfferFiles(channel, "upd\\a.dll|..\\..\\evil.dll|upd\\Lang\\English.TXT|upd\\gone.txt|");
  for (std::int32_t answer : {1, 1, 0}) {
    channel.replies.emplace_back(answer);
    if (answer == 1) channel.replies.emplace_back(std::string("block"));
  }
  RecordingStartHost host;
  host.existing = {"C:\\K\\up.exe"};

  const auto result = DownloadUpdate(channel, host, "2012934", "C:\\K", {});

  EXPECT_THAT(channel.sent,
              ElementsAre("9998", "9997", "9", "text:upd\\a.dll", "9997", "20",
                          "text:upd\\Lang\\English.TXT", "9997", "12", "text:upd\\gone.txt"));
  EXPECT_THAT(result.refused, ElementsAre("..\\..\\evil.dll"));
  EXPECT_THAT(channel.files, ElementsAre("C:\\K\\a.dll", "C:\\K\\Lang\\English.TXT"));
  EXPECT_THAT(host.written["C:\\K\\up.cfg"],
              ElementsAre("7", "Korvane.exe", "4", "C:\\K\\a.dll", "C:\\K\\Lang\\English.TXT"));
  EXPECT_TRUE(result.updater_started);
  EXPECT_EQ(host.updater_starts, 1);
}

TEST(UpdateDownloadTest, NothingNewerOrNoInformationDownloadsNothing) {
  for (const std::int32_t latest : {2012934, 2012933}) {
    ScriptedChannel channel;
    OfferFiles(channel, "a.dll");
    channel.replies[1] = latest;
    RecordingStartHost host;
    EXPECT_FALSE(DownloadUpdate(channel, host, "2012934", "C:\\K", {}).updater_started);
    EXPECT_TRUE(host.written.empty());
  }
  ScriptedChannel refused;
  refused.replies.emplace_back(0);
  RecordingStartHost host;
  EXPECT_FALSE(DownloadUpdate(refused, host, "2012934", "C:\\K", {}).updater_started);
  EXPECT_THAT(refused.sent, ElementsAre("9998"));
}

TEST(UpdateDownloadTest, WithoutTheUpdaterTheListStaysAndTheUserHears) {
  ScriptedChannel channel;
  OfferFiles(channel, "a.dll");
  channel.replies.emplace_back(1);
  channel.replies.emplace_back(std::string("block"));
  RecordingStartHost host;
  EXPECT_FALSE(DownloadUpdate(channel, host, "2012934", "C:\\K", {}).updater_started);
  EXPECT_EQ(host.written.size(), 1u);
  EXPECT_THAT(host.messages,
              ElementsAre(u"up.exe升级文件不存在，不能完成自动升级，请重新下载最新版软件。"));
}

TEST(UpdateStartTest, AnEarlierDownloadStartsTheUpdaterWithoutTheService) {
  ScriptedChannel channel;
  RecordingStartHost host;
  host.existing = {"C:\\K\\up.cfg", "C:\\K\\up.exe"};
  EXPECT_TRUE(StartUpdate(channel, host, "C:\\K", {}));
  EXPECT_TRUE(channel.sent.empty());
  EXPECT_EQ(host.updater_starts, 1);
}

// The program's own version is compared as 2012934: with the point kept it
// would read as 2012 and download the service's own version again.
TEST(UpdateStartTest, OtherwiseSendsTheVersionWithoutItsPoint) {
  struct Case {
    std::int32_t latest;
    std::vector<std::string> events;
  };
  for (const Case& c : {Case{2012934, {}}, Case{2012935, {"write C:\\K\\up.cfg", "start"}}}) {
    ScriptedChannel channel;
    OfferFiles(channel, "");
    channel.replies[1] = c.latest;
    RecordingStartHost host;
    host.existing = {"C:\\K\\up.exe"};
    EXPECT_EQ(StartUpdate(channel, host, "C:\\K", {}), !c.events.empty()) << c.latest;
    EXPECT_EQ(host.events, c.events) << c.latest;
    EXPECT_THAT(channel.sent, ElementsAre("9998"));
  }
}

// An update that did not arrive whole is never started: the failed file is
// named with its reason, no "up.cfg" is left and no updater starts. The
// message is the last thing that happens.
TEST(UpdateDownloadTest, ADownloadThatDoesNotArriveWholeStartsNothing) {
  struct Case {
    const char* name;
    std::function<void(ScriptedChannel&, RecordingStartHost&)> script;
    std::vector<std::string> events;
  };
  const auto twoFiles = [](ScriptedChannel& channel) {
    OfferFiles(channel, "upd\\a.dll|upd\\b.dll");
    channel.replies.emplace_back(1);
    channel.replies.emplace_back(std::string("block a"));
  };
  const Case cases[] = {
      {"CutAfterTheFirstFile",
       [&](ScriptedChannel& c, RecordingStartHost&) { twoFiles(c); },
       {"message 升级文件“upd\\b.dll”下载失败：Connection reset by peer。未启动升级。"}},
      {"CutInTheSecondBlock",
       [&](ScriptedChannel& c, RecordingStartHost&) {
         twoFiles(c);
         c.replies.emplace_back(1);
       },
       {"message 升级文件“upd\\b.dll”下载失败：Connection reset by peer。未启动升级。"}},
      {"ARefusedBlock",
       [&](ScriptedChannel& c, RecordingStartHost&) {
         twoFiles(c);
         c.replies.emplace_back(1);
         c.replies.emplace_back(std::string(kDamagedBlock));
       },
       {"message 升级文件“upd\\b.dll”下载失败：服务器的回复格式不对，已拒收。未启动升级。"}},
      {"AFileThatCannotBeWritten",
       [&](ScriptedChannel& c, RecordingStartHost&) {
         twoFiles(c);
         c.unwritable = {"C:\\K\\a.dll"};
       },
       {"message 升级文件“upd\\a.dll”下载失败：文件无法写入。未启动升级。"}},
      {"CutInTheInformation",
       [](ScriptedChannel& c, RecordingStartHost&) {
         c.replies = {1, 2012935, 7, 4};
       },
       {"message 读取升级信息失败：Connection reset by peer。未启动升级。"}},
      {"AHostileTextLength",
       [](ScriptedChannel& c, RecordingStartHost&) {
         c.replies = {1, 2012935, 7, kMaxUpdateText + 1};
       },
       {"message 读取升级信息失败：服务器的回复超出大小限制，已拒收。未启动升级。"}},
      {"AnUpCfgThatCannotBeWritten",
       [&](ScriptedChannel& c, RecordingStartHost& host) {
         twoFiles(c);
         c.replies.emplace_back(1);
         c.replies.emplace_back(std::string("block b"));
         host.writable = false;
       },
       {"write C:\\K\\up.cfg", "remove C:\\K\\up.cfg",
        "message 升级文件“up.cfg”下载失败：文件无法写入。未启动升级。"}},
  };
  for (const Case& c : cases) {
    ScriptedChannel channel;
    RecordingStartHost host;
    host.existing = {"C:\\K\\up.exe"};
    c.script(channel, host);
    const auto result = DownloadUpdate(channel, host, "2012934", "C:\\K", {});
    EXPECT_FALSE(result.updater_started) << c.name;
    EXPECT_EQ(host.events, c.events) << c.name;
    EXPECT_TRUE(host.written.empty()) << c.name;
  }
}

TEST(UpdateDownloadTest, AnAnswerOtherThanOneSkipsTheNameEvenMinusOne) {
  ScriptedChannel channel;
  OfferFiles(channel, "upd\\a.dll|upd\\b.dll|upd\\c.dll");
  for (std::int32_t answer : {-1, 2, 1}) channel.replies.emplace_back(answer);
  channel.replies.emplace_back(std::string("block c"));
  RecordingStartHost host;
  host.existing = {"C:\\K\\up.exe"};
  EXPECT_TRUE(DownloadUpdate(channel, host, "2012934", "C:\\K", {}).updater_started);
  EXPECT_THAT(host.written["C:\\K\\up.cfg"], ElementsAre("7", "Korvane.exe", "3", "C:\\K\\c.dll"));
  EXPECT_THAT(host.events, ElementsAre("write C:\\K\\up.cfg", "start"));
}

TEST(UpdateStartTest, AnUpdaterThatDoesNotStartIsNoStartedUpdate) {
  for (const bool earlier : {true, false}) {
    ScriptedChannel channel;
    OfferFiles(channel, "");
    RecordingStartHost host;
    host.existing = {"C:\\K\\up.exe"};
    if (earlier) host.existing.insert("C:\\K\\up.cfg");
    host.start_error = 740;
    EXPECT_FALSE(StartUpdate(channel, host, "C:\\K", {})) << earlier;
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.back(), "message up.exe 无法启动（错误 740），未能完成自动升级。");
    EXPECT_EQ(host.updater_starts, 0);
  }
}

struct OfferHost final : UpdateOfferHost {
  bool update_started = false;
  bool answer_yes = false;
  std::vector<std::string> events;

  bool ShowUpdateWindow(TextView log) override {
    events.push_back("window " + ToUtf8(log));
    return update_started;
  }
  void DisableDailyRefresh() override { events.push_back("no daily refresh"); }
  void ShowMessage(TextView text) override { events.push_back("message " + ToUtf8(text)); }
  bool AskYesNo(TextView question) override {
    events.push_back("ask " + ToUtf8(question));
    return answer_yes;
  }
  void OpenWebAddress(std::string_view address) override {
    events.push_back("open " + std::string(address));
  }
  void EndProgram() override { events.push_back("end"); }
};

UpdateRecord Record(const std::string& version, const std::string& is_update,
                    const std::string& url) {
  return {EncryptHex(version, kKey), u"修正", EncryptHex(is_update, kKey), EncryptHex(url, kKey)};
}

constexpr std::string_view kForced = "强制升级";

TEST(UpdateOfferTest, TheSameVersionOffersNothing) {
  OfferHost host;
  EXPECT_EQ(OfferUpdate(Record("2012.934", "0", "http://a"), kKey, kForced, host, {}),
            UpdateOfferOutcome::NoUpdate);
  EXPECT_TRUE(host.events.empty());
  UpdateRecord broken = Record("2012.935", "0", "http://a");
  broken.soft_ver = "not hex";
  EXPECT_EQ(OfferUpdate(broken, kKey, kForced, host, {}), UpdateOfferOutcome::NoUpdate);
}

TEST(UpdateOfferTest, ANewerVersionShowsTheWindowAndAsksWhenNothingStarted) {
  OfferHost host;
  host.answer_yes = true;
  EXPECT_EQ(OfferUpdate(Record("2012.935", "0", "http://127.0.0.1/k"), kKey, kForced, host, {}),
            UpdateOfferOutcome::Offered);
  EXPECT_THAT(host.events,
              ElementsAre("no daily refresh", "window 修正", "ask 软件已有最新版，是否需要升级？",
                          "open http://127.0.0.1/k"));
  OfferHost started;
  started.update_started = true;
  OfferUpdate(Record("2012.935", "0", "http://a"), kKey, kForced, started, {});
  EXPECT_THAT(started.events, ElementsAre("no daily refresh", "window 修正"));
}

TEST(UpdateOfferTest, AForcedUpdateOpensTheAddressAndEndsTheProgram) {
  OfferHost host;
  EXPECT_EQ(OfferUpdate(Record("2013", std::string(kForced), "https://k.example/dl"), kKey, kForced,
                        host, {}),
            UpdateOfferOutcome::Forced);
  EXPECT_EQ(
      host.events.at(2),
      "message 软件已有最新版，请升级后才能正常使用，确定后将自动转到指定下载地址，请手动下载。");
  EXPECT_EQ(host.events.at(3), "open https://k.example/dl");
  EXPECT_EQ(host.events.back(), "end");
}

TEST(UpdateOfferTest, AnAddressThatIsNoWebAddressIsNamedNotOpened) {
  OfferHost host;
  OfferUpdate(Record("2013", std::string(kForced), "C:\\Windows\\system32\\cmd.exe"), kKey, kForced,
              host, {});
  EXPECT_THAT(host.events, ::testing::Contains(
                               "message 下载地址不是网址，未打开：C:\\Windows\\system32\\cmd.exe"));
  EXPECT_THAT(host.events, ::testing::Not(::testing::Contains(::testing::StartsWith("open"))));
  EXPECT_EQ(host.events.back(), "end");
}

}  // namespace
}  // namespace kv
