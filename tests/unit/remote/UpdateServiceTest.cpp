// The service's side of software updates, against the real data server on
// 127.0.0.1 over a database and an updates folder in a temporary folder: the
// update record as the client's offer reads it, the client's own download
// (StartUpdate) of the folder's files, the names the service refuses to
// serve, and the manifest and command-line options that set it all up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "DataServer.h"
#include "FakeRemoteHost.h"
#include "RecordingStartHost.h"
#include "ServerOptions.h"
#include "SqliteStore.h"
#include "UpdateManifest.h"
#include "UpdateRecord.h"
#include "core/remote/RemoteConnection.h"
#include "core/remote/SocketTransport.h"
#include "core/remote/UpdateDownload.h"
#include "core/remote/UpdateOffer.h"
#include "core/wire/StringCipher.h"
#include "core/wire/WireLimits.h"
#include "posix/PosixSocket.h"
#include "settings/FakeFileStore.h"

namespace kv::remote_test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Both the service config and every client connection use this key, so each side can read the
// other's scrambled statements.
constexpr char kScrambleKey[] = "kV7rQ2mX9pL4tB8wN3zH6cJ5dF1g";
// The same key enciphers the record on the service side (EncipherUpdate) and deciphers it on the
// client side (DecryptHex, OfferUpdate), so the expected hex texts below can be built with
// EncryptHex.
constexpr char kCipherKey[] = "Kv2012Remote";
// This is the same program folder that the fixture adds to folders and whose updater
// starts.existing lists; StartUpdate writes every downloaded file under it.
constexpr char kProgram[] = "C:\\Korvane";

// Parent folders are made first so nested names such as files/Lang/English.TXT can be written.
// Binary mode keeps embedded NUL bytes.
void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// 9997 for one name: whether it was served, and the file's content then.
std::pair<bool, std::string> AskFile(RemoteConnection& client, std::string_view name) {
  std::string content;
  // The callback keeps the last bytes handed to it. If it is never called, content stays empty, so
  // a refused name compares as {false, ""}.
  const bool served = client.FetchUpdateFile(name, [&](const std::string& bytes) {
    content = bytes;
    return true;
  });
  return {served, content};
}

// Each host call becomes one text event, in call order, so a test can compare the exact sequence.
// Both questions answer false, which is why the asked offer stops at "ask" with nothing opened.
struct RecordingOfferHost final : UpdateOfferHost {
  std::vector<std::string> events;
  bool ShowUpdateWindow(TextView log) override {
    events.push_back("window:" + ToUtf8(log));
    return false;
  }
  // This records nothing, so it never shows up in events.
  void DisableDailyRefresh() override {}
  void ShowMessage(TextView) override { events.push_back("message"); }
  bool AskYesNo(TextView) override {
    events.push_back("ask");
    return false;
  }
  void OpenWebAddress(std::string_view address) override {
    events.push_back("open:" + std::string(address));
  }
  void EndProgram() override { events.push_back("end"); }
};

class UpdateServiceTest : public ::testing::Test {
 protected:
  UpdateServiceTest() : charset("UTF-8") {
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/kv-update-XXXXXX";
    folder = ::mkdtemp(pattern);
    updates = folder / "updates";
    fs::create_directories(updates);
    std::string error;
    // The new database is seeded with an enciphered default UpdateSettings. The first test shows
    // that this record deciphers to 2012.934, the program's own version.
    store = server::SqliteStore::Open(
        (folder / "data.db").string(), "client password",
        server::EncipherUpdate(server::UpdateSettings{}, kCipherKey, charset), error);
    EXPECT_TRUE(store) << error;
    folders.AddFolder(u"C:\\Korvane");
    // The updater listed here is the one StartUpdate finds and starts once the download is done.
    starts.existing = {"C:\\Korvane\\up.exe"};
    // Every file StartUpdate saves goes through SaveUpdateFile. That places it in clientHost.files
    // and lets folders refuse a folder, as the write-failure test needs.
    starts.save = [this](const std::string& path, const std::string& bytes) {
      return SaveUpdateFile(folders, clientHost, path, bytes);
    };
  }

  ~UpdateServiceTest() override {
    // The service is built over *store and reads the updates folder, so it is stopped before the
    // folder holding both is removed.
    service.reset();
    fs::remove_all(folder);
  }

  // The tests change the record while the service runs, which the service
  // itself only does at start: no reply cache, or the first read would stay.
  void Serve(bool withUpdates = true) {
    server::ServiceConfig config{kScrambleKey, "UTF-8"};
    config.cipherKey = kCipherKey;
    // Serve(false) leaves config.updates unset, and the service then offers nothing even with
    // files in the folder.
    if (withUpdates) config.updates = std::make_shared<server::UpdateFolder>(updates);
    server::ServerLimits limits;
    limits.cacheReplies = false;
    service = std::make_unique<server::DataServer>(*store, config, limits);
    std::string error;
    // Port 0 lets the system pick a free port. Clients read it back through Port().
    ASSERT_TRUE(service->Listen("127.0.0.1", 0, error)) << error;
    service->Start();
  }

  void Offer(const std::string& version, bool forced = false) {
    // forced makes IsUpdate the enciphered kForcedMark. The log is stored as plain text, which the
    // first test checks.
    server::UpdateSettings settings{version, "修正了若干问题", forced,
                                    "https://example.com/korvane.zip"};
    ASSERT_TRUE(store->WriteUpdateRow(server::EncipherUpdate(settings, kCipherKey, charset)));
  }

  bool LogIn(RemoteConnection& client) {
    // Statements are scrambled from here on with kScrambleKey, the key given to the service in
    // Serve.
    client.ScrambleStatements();
    return client.Login("127.0.0.1", service->Port(), u"client", u"client password");
  }

  // The record as the program reads it after its start-up queries.
  UpdateRecord ReadRecord(RemoteConnection& client) {
    ClientDataSet data;
    client.OpenQuery(u"select * from SoftUpdate", data);
    // SoftVer, IsUpdate and DownloadUrl come back as hex cipher texts and are kept as UTF-8.
    // UpdateLog stays as Text.
    return UpdateRecord{ToUtf8(data.FieldText(u"SoftVer")), data.FieldText(u"UpdateLog"),
                        ToUtf8(data.FieldText(u"IsUpdate")),
                        ToUtf8(data.FieldText(u"DownloadUrl"))};
  }

  fs::path folder;
  fs::path updates;
  server::WireCharset charset;
  std::unique_ptr<server::SqliteStore> store;
  // This is reset explicitly in the destructor and before a second Serve, so that only one service
  // listens at a time.
  std::unique_ptr<server::DataServer> service;
  PosixSocketSystem sockets;
  FakeRemoteHost clientHost;
  // The program folder of the start button, with the updater in it.
  FakeFileStore folders;
  // This records the lines written to each config file, the messages shown and how many times the
  // updater was started.
  RecordingStartHost starts;
};

TEST_F(UpdateServiceTest, TheRecordIsEncipheredAndTheOfferReadsIt) {
  Serve();
  RemoteConnection client(sockets, clientHost, kScrambleKey);
  ASSERT_TRUE(LogIn(client));
  // A new database holds the program's own version: nothing is offered.
  const UpdateRecord seed = ReadRecord(client);
  // A new database records the program's own version.
  EXPECT_EQ(DecryptHex(seed.soft_ver, kCipherKey), "2012.934");
  RecordingOfferHost quiet;
  EXPECT_EQ(OfferUpdate(seed, kCipherKey, server::kForcedMark, quiet, {}),
            UpdateOfferOutcome::NoUpdate);

  Offer("2012.935", true);
  const UpdateRecord forced = ReadRecord(client);
  // Enciphering the same version with the same key gives the same hex, so the stored field can be
  // compared directly.
  EXPECT_EQ(forced.soft_ver, EncryptHex("2012.935", kCipherKey));
  EXPECT_EQ(forced.is_update, EncryptHex(server::kForcedMark, kCipherKey));
  EXPECT_EQ(forced.download_url, EncryptHex("https://example.com/korvane.zip", kCipherKey));
  EXPECT_EQ(forced.update_log, u"修正了若干问题");
  RecordingOfferHost host;
  EXPECT_EQ(OfferUpdate(forced, kCipherKey, server::kForcedMark, host, {}),
            UpdateOfferOutcome::Forced);
  // A forced update shows the window and a message, then opens the download address and ends the
  // program, without asking first.
  EXPECT_THAT(host.events, ElementsAre("window:修正了若干问题", "message",
                                       "open:https://example.com/korvane.zip", "end"));

  Offer("2012.935", false);
  RecordingOfferHost asked;
  EXPECT_EQ(OfferUpdate(ReadRecord(client), kCipherKey, server::kForcedMark, asked, {}),
            UpdateOfferOutcome::Offered);
  // When the update is not forced the user is asked. A "no" (false) stops there, with no address
  // opened and no end.
  EXPECT_THAT(asked.events, ElementsAre("window:修正了若干问题", "ask"));
}

TEST_F(UpdateServiceTest, TheStartButtonDownloadsTheFolderAndStartsTheUpdater) {
  // The explicit length 12 keeps the NUL byte inside the content.
  WriteFile(updates / "files/Korvane.exe", std::string("MZ\0\1 program", 12));
  WriteFile(updates / "files/Lang/English.TXT", "English=1\n");
  WriteFile(updates / "files/empty.txt", "");
  // Prefix "files\" is removed from each listed name before it is joined to the program folder, so
  // files\Lang\English.TXT lands in the Lang folder of the program. gone.dll is listed but does
  // not exist.
  WriteFile(updates / server::kManifestName,
            "# the 2012.935 update\nNumber=3\nText=Korvane 2012.935\nPrefix=files\\\n"
            "File=files\\Korvane.exe\nFile=files\\Lang\\English.TXT\nFile=files\\empty.txt\n"
            "File=files\\gone.dll\n");
  Offer("2012.935");
  Serve();
  RemoteConnection client(sockets, clientHost, kScrambleKey);
  ASSERT_TRUE(LogIn(client));

  EXPECT_TRUE(StartUpdate(client, starts, kProgram, {}));

  EXPECT_EQ(clientHost.files[u"C:\\Korvane\\Korvane.exe"], std::string("MZ\0\1 program", 12));
  EXPECT_EQ(clientHost.files[u"C:\\Korvane\\Lang\\English.TXT"], "English=1\n");
  EXPECT_EQ(clientHost.files[u"C:\\Korvane\\empty.txt"], "");
  // The missing file is answered 0 and skipped; the count is of the names offered.
  EXPECT_THAT(starts.written["C:\\Korvane\\up.cfg"],
              ElementsAre("3", "Korvane 2012.935", "4", "C:\\Korvane\\Korvane.exe",
                          "C:\\Korvane\\Lang\\English.TXT", "C:\\Korvane\\empty.txt"));
  EXPECT_EQ(starts.updater_starts, 1);
  // The connection is still in step afterwards.
  EXPECT_EQ(DecryptHex(ReadRecord(client).soft_ver, kCipherKey), "2012.935");
}

// A folder that cannot be made ends the download at that file, named with
// its reason; its block was still read, so the connection stays in step.
TEST_F(UpdateServiceTest, AFileThatCannotBeWrittenEndsTheDownloadInStep) {
  // English.TXT sits in the one folder the store will refuse. readme.txt comes after it in the
  // manifest order.
  WriteFile(updates / "files/Korvane.exe", "program");
  WriteFile(updates / "files/Lang/English.TXT", "English=1\n");
  WriteFile(updates / "files/readme.txt", "readme");
  WriteFile(updates / server::kManifestName,
            "Prefix=files\\\nFile=files\\Korvane.exe\nFile=files\\Lang\\English.TXT\n"
            "File=files\\readme.txt\n");
  Offer("2012.935");
  Serve();
  RemoteConnection client(sockets, clientHost, kScrambleKey);
  ASSERT_TRUE(LogIn(client));
  // From here on, creating the Lang folder under the program folder fails, so saving English.TXT
  // fails.
  folders.refusedFolders.insert(FakeFileStore::Folded(u"C:\\Korvane\\Lang"));
  // The failure ends StartUpdate with false, one message naming the file, and no updater start.
  EXPECT_FALSE(StartUpdate(client, starts, kProgram, {}));
  EXPECT_THAT(starts.events, ElementsAre("message 升级文件“files\\Lang\\English.TXT”下载失败："
                                         "文件无法写入。未启动升级。"));
  EXPECT_EQ(clientHost.files.count(u"C:\\Korvane\\readme.txt"), 0u) << "nothing after it";
  EXPECT_EQ(DecryptHex(ReadRecord(client).soft_ver, kCipherKey), "2012.935") << "in step";
}

TEST_F(UpdateServiceTest, WithoutAManifestEveryFileOfTheFolderIsOffered) {
  WriteFile(updates / "b.dll", "b");
  WriteFile(updates / "Lang/Chinese.TXT", "zh");
  Offer("2013.1");
  Serve();
  RemoteConnection client(sockets, clientHost, kScrambleKey);
  ASSERT_TRUE(LogIn(client));
  // Without a manifest there is no Number, Text or Prefix, so they come back as 0 and empty.
  const auto information = client.UpdateInformation();
  ASSERT_TRUE(information);
  EXPECT_EQ(information->latestVersion, 2013100);  // as the program sends its own version
  EXPECT_EQ(information->configNumber, 0);
  EXPECT_EQ(information->prefix, "");
  EXPECT_EQ(information->configText, "");
  // The folder's files are joined with '|' using backslash separators. Lang\Chinese.TXT comes
  // first because 'L' sorts before 'b' in byte order.
  EXPECT_EQ(information->fileList, "Lang\\Chinese.TXT|b.dll");
  // A name sent with backslashes, as the list gives it, is served from the subfolder.
  EXPECT_EQ(AskFile(client, "Lang\\Chinese.TXT"), std::make_pair(true, std::string("zh")));
}

TEST_F(UpdateServiceTest, OnlyListedFilesInsideTheFolderAreServed) {
  WriteFile(folder / "secret.txt", "secret");
  WriteFile(updates / "a.dll", "a");
  WriteFile(updates / "sub/inner.txt", "inner");
  // link.txt is listed in the manifest but points outside the updates folder, at secret.txt.
  fs::create_symlink(folder / "secret.txt", updates / "link.txt");
  fs::create_directories(updates / "folder");
  std::ofstream(updates / "huge.bin").close();
  // This size is one byte over the wire's unpacked limit.
  fs::resize_file(updates / "huge.bin", static_cast<std::uintmax_t>(wire::kMaxUnpackedBytes) + 1);
  WriteFile(updates / server::kManifestName,
            "File=a.dll\nFile=link.txt\nFile=folder\nFile=huge.bin\nFile=sub/inner.txt\n");
  Offer("2012.935");
  Serve();
  RemoteConnection client(sockets, clientHost, kScrambleKey);
  ASSERT_TRUE(LogIn(client));
  // Refused here: escapes upward, absolute and drive paths, a stream suffix, the link, the folder,
  // the oversized file, an unlisted name, a case change of a listed name, the backslash form of
  // the listed sub/inner.txt, an empty name, a name with a NUL byte, and the full server path.
  for (const std::string& name : std::vector<std::string>{
           "..\\secret.txt", "../secret.txt", "sub/../../secret.txt", "/etc/passwd",
           "C:\\secret.txt", "a.dll:stream", "link.txt", "folder", "huge.bin", "b.dll", "A.DLL",
           "sub\\inner.txt", "", std::string("a.dll\0", 6), (updates / "a.dll").string()}) {
    EXPECT_FALSE(AskFile(client, name).first) << name;
  }
  // Refusals keep the connection in step.
  EXPECT_EQ(AskFile(client, "a.dll"), std::make_pair(true, std::string("a")));
  EXPECT_EQ(AskFile(client, "sub/inner.txt"), std::make_pair(true, std::string("inner")));
}

TEST_F(UpdateServiceTest, NothingIsOfferedWithoutLoginFolderVersionOrFiles) {
  // 1 when an update is offered, 0 when not; the connection is still in
  // step afterwards. Without a login the request goes on the bare wire.
  const auto status = [&](bool logIn) {
    if (!logIn) {
      SocketTransport bare(sockets, {});
      if (!bare.Connect("127.0.0.1", service->Port())) return -2;
      bare.Send(protocol::EncodeUpdateInformationRequest());
      // Without a login the reply is read as a bare integer from the wire.
      return bare.ReadInt();
    }
    RemoteConnection client(sockets, clientHost, kScrambleKey);
    if (!LogIn(client)) return -2;
    const std::int32_t answer = client.UpdateInformation() ? 1 : 0;
    ClientDataSet data;
    // This query must still succeed after the update request, which shows that the request's reply
    // was fully read.
    if (!client.OpenQuery(u"select count(*) from Keyboard", data)) return -3;
    return answer;
  };
  WriteFile(updates / "a.dll", "a");
  Offer("2012.935");
  Serve(false);
  EXPECT_EQ(status(true), 0) << "no updates folder";
  // The first service is stopped before a second one with an updates folder is started.
  service.reset();
  Serve();
  EXPECT_EQ(status(false), 0) << "not logged in";
  EXPECT_EQ(status(true), 1);
  // The row is written raw rather than through EncipherUpdate, so its version does not decipher.
  ASSERT_TRUE(store->WriteUpdateRow({"not hex", "", "", ""}));
  EXPECT_EQ(status(true), 0) << "a version that does not decipher";
  // The good record is restored, so that only the empty folder causes the next refusal.
  Offer("2012.935");
  fs::remove(updates / "a.dll");
  EXPECT_EQ(status(true), 0) << "an empty folder";
  // An unknown key makes the manifest fail to parse, and nothing is offered even though a.dll is
  // back.
  WriteFile(updates / server::kManifestName, "Colour=blue\n");
  WriteFile(updates / "a.dll", "a");
  EXPECT_EQ(status(true), 0) << "a broken manifest";
}

TEST(UpdateManifestTest, ReadsItsKeysAndRefusesWhatItCannotServe) {
  std::string error;
  // The input starts with a byte-order mark and uses CRLF endings, with a comment and a blank
  // line, all of which the parser skips. Text keeps everything after its first '=', and File names
  // keep whichever separator they use.
  const auto manifest = server::ParseUpdateManifest(
      "\xEF\xBB\xBF# comment\r\n\r\nNumber=-2\r\nText=a = b\r\nPrefix=upd\\\r\n"
      "File=upd\\a.dll\r\nFile=upd/Lang/English.TXT\r\n",
      error);
  ASSERT_TRUE(manifest) << error;
  EXPECT_EQ(manifest->configNumber, -2);
  EXPECT_EQ(manifest->configText, "a = b");
  EXPECT_EQ(manifest->prefix, "upd\\");
  EXPECT_THAT(manifest->files, ElementsAre("upd\\a.dll", "upd/Lang/English.TXT"));

  for (const char* bad : {"Number=x", "Number=99999999999", "Colour=blue", "no equals sign",
                          "File=..\\up.exe", "File=/etc/passwd", "File=C:\\x", "File=a|b",
                          "File=a:b", "File=", "File=sub//a", "File=NUL.txt", "File=a\tb"}) {
    error.clear();
    EXPECT_FALSE(server::ParseUpdateManifest(std::string("Text=x\n") + bad + "\n", error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << bad;
  }
}

TEST(UpdateOptionsTest, TheUpdateRecordAndFolderOptions) {
  std::string error;
  // --update-log comes before --set-update, so the options are read regardless of order.
  const auto options = server::ParseServerOptions(
      {"--update-log", "新版本", "--set-update", "2012.935", "--update-forced", "--download-url",
       "https://example.com/k.zip", "--updates-dir", "/srv/updates"},
      error);
  ASSERT_TRUE(options) << error;
  ASSERT_TRUE(options->setUpdate);
  EXPECT_EQ(options->setUpdate->version, "2012.935");
  EXPECT_EQ(options->setUpdate->log, "新版本");
  EXPECT_TRUE(options->setUpdate->forced);
  EXPECT_EQ(options->setUpdate->downloadUrl, "https://example.com/k.zip");
  EXPECT_EQ(options->updatesDir, "/srv/updates");

  const auto plain = server::ParseServerOptions({"--set-update", "2012.934"}, error);
  ASSERT_TRUE(plain && plain->setUpdate);
  EXPECT_FALSE(plain->setUpdate->forced);
  EXPECT_EQ(plain->setUpdate->downloadUrl, "");
  // With no arguments there is no record to set.
  EXPECT_FALSE(server::ParseServerOptions({}, error)->setUpdate);

  using Arguments = std::vector<std::string>;
  // Refused: a version that is not a version, a file URL as download address, --update-forced or
  // --update-log without --set-update, and --set-update with no value.
  for (const Arguments& bad :
       {Arguments{"--set-update", "new"},
        Arguments{"--set-update", "2012.935", "--download-url", "file:///C:/evil.exe"},
        Arguments{"--update-forced"}, Arguments{"--update-log", "x"}, Arguments{"--set-update"}}) {
    EXPECT_FALSE(server::ParseServerOptions(bad, error)) << bad[0];
  }
}

}  // namespace
}  // namespace kv::remote_test
