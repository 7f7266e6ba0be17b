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
#include "core/remote/RemoteError.h"
#include "core/remote/UpdateDownload.h"
#include "core/remote/UpdateOffer.h"
#include "core/wire/StringCipher.h"

namespace kv {
namespace {

using ::testing::ElementsAre;

// The enciphered fields of each record are made with this key, and OfferUpdate reads them with the
// same key.
constexpr std::string_view kKey = "KorvaneKey12";

// What the service answers, in order: the update information (or the
// failure of its exchange), then one answer per file asked for: its content,
// "not served", or the failure of its exchange. When the script runs out the
// connection is gone (reset by the peer).
struct Lost {
  // By default a Lost stands for a lost connection.
  TransferFailure kind = TransferFailure::ConnectionLost;
};
struct NotServed {};
using FileAnswer = std::variant<std::string, NotServed, Lost>;

// Throws the error a transport would raise: a lost connection carries a Reset socket error and so
// the "Connection reset by peer" text, while other kinds carry no socket error.
[[noreturn]] void Raise(const Lost& lost) {
  const SocketError socket =
      lost.kind == TransferFailure::ConnectionLost ? SocketError::Reset : SocketError::None;
  throw RemoteError(TransferFailureText(lost.kind, socket, {}), lost.kind, socket);
}

// Each request is logged in asked; the answers come in order from information and files.
struct ScriptedSource final : UpdateSource {
  std::variant<std::optional<protocol::UpdateInformation>, Lost> information;
  std::deque<FileAnswer> files;
  std::vector<std::string> asked;  // "information", "file upd\a.dll"

  std::optional<protocol::UpdateInformation> UpdateInformation() override {
    asked.push_back("information");
    if (const auto* lost = std::get_if<Lost>(&information)) Raise(*lost);
    return std::get<std::optional<protocol::UpdateInformation>>(information);
  }
  // The content is taken whole before it is saved, as on the wire.
  bool FetchUpdateFile(std::string_view name,
                       const std::function<bool(const std::string&)>& save) override {
    // Each request takes the next scripted answer, whatever name was asked for.
    asked.push_back("file " + std::string(name));
    // Once the answers run out, the connection reads as reset by the peer.
    if (files.empty()) Raise(Lost{});
    const FileAnswer answer = files.front();
    files.pop_front();
    if (const auto* lost = std::get_if<Lost>(&answer)) Raise(*lost);
    // A name that is not served returns false without save being called.
    if (std::holds_alternative<NotServed>(answer)) return false;
    // A save that fails turns into a FileNotWritten failure, as a real download would report it.
    if (!save(std::get<std::string>(answer))) Raise(Lost{TransferFailure::FileNotWritten});
    return true;
  }
  void LetMessagesFlow() override {}
};

// The service's offer of version 2012935 with the given list.
void OfferFiles(ScriptedSource& source, const std::string& list) {
  // The 7 and "Korvane.exe" here come back as the first two lines of up.cfg.
  source.information = protocol::UpdateInformation{2012935, 7, "upd\\", "Korvane.exe", list};
}

void OfferVersion(ScriptedSource& source, std::int32_t latest) {
  // Must follow OfferFiles, which puts an offer into information; std::get throws if information
  // holds a Lost, and an empty optional has no offer to change.
  std::get<std::optional<protocol::UpdateInformation>>(source.information)->latestVersion = latest;
}

TEST(UpdateDownloadTest, DownloadsListsAndStartsTheUpdaterRefusingNamesOutsideTheFolder) {
  ScriptedSource source;
  // Four names are offered: the climbing name is refused before it is asked for, two are saved,
  // and "upd\\gone.txt" is not served.
  OfferFiles(source, "upd\\a.dll|..\\..\\evil.dll|upd\\Lang\\English.TXT|upd\\gone.txt|");
  source.files = {std::string("block"), std::string("block"), NotServed{}};
  RecordingStartHost host;
  // up.exe is present, so the updater can be started.
  host.existing = {"C:\\K\\up.exe"};

  // The program's version is passed without its point, as "2012934".
  const auto result = DownloadUpdate(source, host, "2012934", "C:\\K", {});

  EXPECT_THAT(source.asked, ElementsAre("information", "file upd\\a.dll",
                                        "file upd\\Lang\\English.TXT", "file upd\\gone.txt"));
  EXPECT_THAT(result.refused, ElementsAre("..\\..\\evil.dll"));
  EXPECT_THAT(host.saved, ElementsAre("C:\\K\\a.dll", "C:\\K\\Lang\\English.TXT"));
  // The prefix "upd\\" is taken off the saved paths; the count "4" counts every offered name, the
  // refused and the unserved one included.
  EXPECT_THAT(host.written["C:\\K\\up.cfg"],
              ElementsAre("7", "Korvane.exe", "4", "C:\\K\\a.dll", "C:\\K\\Lang\\English.TXT"));
  EXPECT_TRUE(result.updater_started);
  EXPECT_EQ(host.updater_starts, 1);
}

TEST(UpdateDownloadTest, NothingNewerOrNoInformationDownloadsNothing) {
  // An offered version equal to or lower than the program's asks for no file and writes nothing.
  for (const std::int32_t latest : {2012934, 2012933}) {
    ScriptedSource source;
    OfferFiles(source, "a.dll");
    OfferVersion(source, latest);
    RecordingStartHost host;
    EXPECT_FALSE(DownloadUpdate(source, host, "2012934", "C:\\K", {}).updater_started);
    EXPECT_TRUE(host.written.empty());
    EXPECT_THAT(source.asked, ElementsAre("information"));
  }
  // A default-built variant holds an empty optional, which means the service gave no information.
  ScriptedSource nothing;
  RecordingStartHost host;
  EXPECT_FALSE(DownloadUpdate(nothing, host, "2012934", "C:\\K", {}).updater_started);
  EXPECT_THAT(nothing.asked, ElementsAre("information"));
  EXPECT_TRUE(host.events.empty());
}

// No up.exe exists here: up.cfg is still written, but instead of a start the user gets the
// message.
TEST(UpdateDownloadTest, WithoutTheUpdaterTheListStaysAndTheUserHears) {
  ScriptedSource source;
  OfferFiles(source, "a.dll");
  source.files = {std::string("block")};
  RecordingStartHost host;
  EXPECT_FALSE(DownloadUpdate(source, host, "2012934", "C:\\K", {}).updater_started);
  EXPECT_EQ(host.written.size(), 1u);
  EXPECT_THAT(host.messages,
              ElementsAre(u"up.exe升级文件不存在，不能完成自动升级，请重新下载最新版软件。"));
}

// With up.cfg and up.exe both present, the updater is started without asking the service anything.
TEST(UpdateStartTest, AnEarlierDownloadStartsTheUpdaterWithoutTheService) {
  ScriptedSource source;
  RecordingStartHost host;
  host.existing = {"C:\\K\\up.cfg", "C:\\K\\up.exe"};
  EXPECT_TRUE(StartUpdate(source, host, "C:\\K", {}));
  EXPECT_TRUE(source.asked.empty());
  EXPECT_EQ(host.updater_starts, 1);
}

// The program's own version is compared as 2012934: with the point kept it
// would read as 2012 and download the service's own version again.
TEST(UpdateStartTest, OtherwiseSendsTheVersionWithoutItsPoint) {
  struct Case {
    std::int32_t latest;
    std::vector<std::string> events;
  };
  // Only the newer version 2012935 leads to up.cfg being written and the updater starting.
  for (const Case& c : {Case{2012934, {}}, Case{2012935, {"write C:\\K\\up.cfg", "start"}}}) {
    ScriptedSource source;
    OfferFiles(source, "");
    OfferVersion(source, c.latest);
    RecordingStartHost host;
    host.existing = {"C:\\K\\up.exe"};
    EXPECT_EQ(StartUpdate(source, host, "C:\\K", {}), !c.events.empty()) << c.latest;
    EXPECT_EQ(host.events, c.events) << c.latest;
    EXPECT_THAT(source.asked, ElementsAre("information"));
  }
}

// An update that did not arrive whole is never started: the failed file is
// named with its reason, no "up.cfg" is left and no updater starts. The
// message is the last thing that happens.
TEST(UpdateDownloadTest, ADownloadThatDoesNotArriveWholeStartsNothing) {
  struct Case {
    const char* name;
    std::function<void(ScriptedSource&, RecordingStartHost&)> script;
    std::vector<std::string> events;
  };
  // Two names are offered but only one answer is scripted, so asking for the second runs the
  // script out (a reset).
  const auto twoFiles = [](ScriptedSource& source) {
    OfferFiles(source, "upd\\a.dll|upd\\b.dll");
    source.files = {std::string("block a")};
  };
  const Case cases[] = {
      {"CutAfterTheFirstFile",
       [&](ScriptedSource& s, RecordingStartHost&) { twoFiles(s); },
       {"message 升级文件“upd\\b.dll”下载失败：Connection reset by peer。未启动升级。"}},
      {"ARefusedBlock",
       [&](ScriptedSource& s, RecordingStartHost&) {
         twoFiles(s);
         // The second file's answer is now a damaged reply instead of the reset.
         s.files.push_back(Lost{TransferFailure::ReplyDamaged});
       },
       {"message 升级文件“upd\\b.dll”下载失败：服务器的回复格式不对，已拒收。未启动升级。"}},
      {"AFileThatCannotBeWritten",
       [&](ScriptedSource& s, RecordingStartHost& host) {
         twoFiles(s);
         // Saving the first file fails, so the failure names upd\\a.dll.
         host.unsaveable = {"C:\\K\\a.dll"};
       },
       {"message 升级文件“upd\\a.dll”下载失败：文件无法写入。未启动升级。"}},
      {"CutInTheInformation",
       [](ScriptedSource& s, RecordingStartHost&) { s.information = Lost{}; },
       {"message 读取升级信息失败：Connection reset by peer。未启动升级。"}},
      {"AHostileTextLength",
       [](ScriptedSource& s, RecordingStartHost&) {
         // A refused information length is reported with its own reason text.
         s.information = Lost{TransferFailure::ReplyTooLarge};
       },
       {"message 读取升级信息失败：服务器的回复超出大小限制，已拒收。未启动升级。"}},
      {"AnUpCfgThatCannotBeWritten",
       [&](ScriptedSource& s, RecordingStartHost& host) {
         twoFiles(s);
         s.files.push_back(std::string("block b"));
         // Both files arrive but up.cfg cannot be written, so it is removed again and the message
         // names up.cfg.
         host.writable = false;
       },
       {"write C:\\K\\up.cfg", "remove C:\\K\\up.cfg",
        "message 升级文件“up.cfg”下载失败：文件无法写入。未启动升级。"}},
  };
  for (const Case& c : cases) {
    ScriptedSource source;
    RecordingStartHost host;
    host.existing = {"C:\\K\\up.exe"};
    c.script(source, host);
    const auto result = DownloadUpdate(source, host, "2012934", "C:\\K", {});
    EXPECT_FALSE(result.updater_started) << c.name;
    EXPECT_EQ(host.events, c.events) << c.name;
    // Whatever failed, no up.cfg is left behind.
    EXPECT_TRUE(host.written.empty()) << c.name;
  }
}

TEST(UpdateDownloadTest, ANameThatIsNotServedIsSkipped) {
  ScriptedSource source;
  OfferFiles(source, "upd\\a.dll|upd\\b.dll|upd\\c.dll");
  // Two names are not served and skipped; the count still says 3, and only c.dll is listed.
  source.files = {NotServed{}, NotServed{}, std::string("block c")};
  RecordingStartHost host;
  host.existing = {"C:\\K\\up.exe"};
  EXPECT_TRUE(DownloadUpdate(source, host, "2012934", "C:\\K", {}).updater_started);
  EXPECT_THAT(host.written["C:\\K\\up.cfg"], ElementsAre("7", "Korvane.exe", "3", "C:\\K\\c.dll"));
  EXPECT_THAT(host.events, ElementsAre("write C:\\K\\up.cfg", "start"));
}

TEST(UpdateStartTest, AnUpdaterThatDoesNotStartIsNoStartedUpdate) {
  // The failed start is checked both with and without an earlier download's up.cfg.
  for (const bool earlier : {true, false}) {
    ScriptedSource source;
    OfferFiles(source, "");
    RecordingStartHost host;
    host.existing = {"C:\\K\\up.exe"};
    if (earlier) host.existing.insert("C:\\K\\up.cfg");
    // A nonzero start error makes the updater fail to start; the number appears in the message
    // that comes last.
    host.start_error = 740;
    EXPECT_FALSE(StartUpdate(source, host, "C:\\K", {})) << earlier;
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.back(), "message up.exe 无法启动（错误 740），未能完成自动升级。");
    EXPECT_EQ(host.updater_starts, 0);
  }
}

// Records each call as a text in events; ShowUpdateWindow answers with update_started and AskYesNo
// with answer_yes.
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
  // The version, the update flag and the address are enciphered with kKey, while the log text is
  // passed as it is.
  return {EncryptHex(version, kKey), u"修正", EncryptHex(is_update, kKey), EncryptHex(url, kKey)};
}

// The flag text that marks a forced update; a record carries it, and OfferUpdate gets it to
// compare against.
constexpr std::string_view kForced = "强制升级";

TEST(UpdateOfferTest, TheSameVersionOffersNothing) {
  OfferHost host;
  EXPECT_EQ(OfferUpdate(Record("2012.934", "0", "http://a"), kKey, kForced, host, {}),
            UpdateOfferOutcome::NoUpdate);
  EXPECT_TRUE(host.events.empty());
  // A version field that cannot be read as hex gives NoUpdate rather than an exception.
  UpdateRecord broken = Record("2012.935", "0", "http://a");
  broken.soft_ver = "not hex";
  EXPECT_EQ(OfferUpdate(broken, kKey, kForced, host, {}), UpdateOfferOutcome::NoUpdate);
}

TEST(UpdateOfferTest, ANewerVersionShowsTheWindowAndAsksWhenNothingStarted) {
  OfferHost host;
  host.answer_yes = true;
  EXPECT_EQ(OfferUpdate(Record("2012.935", "0", "http://127.0.0.1/k"), kKey, kForced, host, {}),
            UpdateOfferOutcome::Offered);
  // Daily refresh is turned off before the window; the question is asked only when the window
  // reports no started update, and a yes opens the address.
  EXPECT_THAT(host.events,
              ElementsAre("no daily refresh", "window 修正", "ask 软件已有最新版，是否需要升级？",
                          "open http://127.0.0.1/k"));
  OfferHost started;
  started.update_started = true;
  OfferUpdate(Record("2012.935", "0", "http://a"), kKey, kForced, started, {});
  // When the window reports a started update, nothing is asked or opened.
  EXPECT_THAT(started.events, ElementsAre("no daily refresh", "window 修正"));
}

TEST(UpdateOfferTest, AForcedUpdateOpensTheAddressAndEndsTheProgram) {
  OfferHost host;
  EXPECT_EQ(OfferUpdate(Record("2013", std::string(kForced), "https://k.example/dl"), kKey, kForced,
                        host, {}),
            UpdateOfferOutcome::Forced);
  // The first two events are the same daily-refresh and window steps; then comes the message, the
  // address is opened, and the program ends last.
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
  // The program still ends, but no "open" event appears for an address that is not a web address.
  EXPECT_THAT(host.events, ::testing::Not(::testing::Contains(::testing::StartsWith("open"))));
  EXPECT_EQ(host.events.back(), "end");
}

}  // namespace
}  // namespace kv
