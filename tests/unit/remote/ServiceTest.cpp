// The client against the real data server on 127.0.0.1 (in this process, on
// a free port, over a database in a temporary folder): the client login and
// its key list, the statements refused for it, a write-back round trip for
// an account with write rights, and the keep-alive's reconnect after the
// server was restarted.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "DataServer.h"
#include "FakeRemoteHost.h"
#include "RemoteTestSupport.h"
#include "ServiceDatabase.h"
#include "core/remote/RemoteConnection.h"
#include "core/remote/RemoteError.h"
#include "core/remote/RemoteStartupService.h"
#include "core/wire/StringCipher.h"
#include "posix/PosixSocket.h"

namespace kv::remote_test {
namespace {

constexpr char kKey[] = "kV7rQ2mX9pL4tB8wN3zH6cJ5dF1g";

class ServiceTest : public ::testing::Test {
 protected:
  ServiceTest() { StartServer(0); }

  void StartServer(std::uint16_t port) {
    service = std::make_unique<server::DataServer>(
        *database.store, server::ServiceConfig{kKey, "UTF-8"}, server::ServerLimits{});
    std::string error;
    ASSERT_TRUE(service->Listen("127.0.0.1", port, error)) << error;
    service->Start();
  }

  bool LogIn(RemoteConnection& client, TextView user, TextView password) {
    client.ScrambleStatements();
    return client.Login("127.0.0.1", service->Port(), user, password);
  }

  ServiceDatabase database;  // outlives the server
  std::unique_ptr<server::DataServer> service;
  PosixSocketSystem sockets;
  FakeRemoteHost host;
};

TEST_F(ServiceTest, TheClientLoginReadsTheKeyListAndTheUpdateRecord) {
  RemoteConnection client(sockets, host, kKey);
  ASSERT_TRUE(LogIn(client, u"client", u"client password"));
  ClientDataSet keys;
  client.OpenQuery(u"select keyboardVal from Keyboard", keys);
  ASSERT_GT(keys.RecordCount(), 130u);
  EXPECT_EQ(keys.FieldText(u"keyboardVal"), u"A,65");
  std::vector<Text> entries;
  for (keys.First(); !keys.Eof(); keys.Next()) entries.push_back(keys.FieldText(u"keyboardVal"));
  for (const Text& expected : {u"0,48", u"F24,135", u"Comma,188", u"Num0,96", u"VolumeUp,175",
                               u"BrowserBack,166", u"LeftWin,91", u"PageDown,34"}) {
    EXPECT_NE(std::find(entries.begin(), entries.end(), expected), entries.end())
        << ToUtf8(expected);
  }
  for (const Text& entry : entries) EXPECT_EQ(std::count(entry.begin(), entry.end(), u','), 1);

  ClientDataSet update;
  client.OpenQuery(u"select * from SoftUpdate", update);
  EXPECT_EQ(update.RecordCount(), 1u);
  EXPECT_TRUE(update.FieldIndex(u"DownloadUrl"));
}

TEST_F(ServiceTest, AWrongPasswordIsRefused) {
  RemoteConnection client(sockets, host, kKey);
  EXPECT_FALSE(LogIn(client, u"client", u"guess"));
  EXPECT_FALSE(LogIn(client, u"nobody", u"client password"));
  EXPECT_TRUE(client.ClosedByClient());
}

TEST_F(ServiceTest, TheClientLoginMayOnlyReadTheKeyData) {
  RemoteConnection client(sockets, host, kKey);
  ASSERT_TRUE(LogIn(client, u"client", u"client password"));
  const auto refused = [](const std::function<void()>& call, const char* what) {
    try {
      call();
      ADD_FAILURE() << what << ": not refused";
    } catch (const RemoteError& error) {
      EXPECT_FALSE(error.Message().empty()) << what;
    }
  };
  ClientDataSet data;
  refused([&] { client.ExecSQL(u"delete from Keyboard"); }, "delete");
  refused([&] { client.ExecSQL(u"update SoftUpdate set SoftVer='9'"); }, "update");
  refused([&] { client.OpenQuery(u"select * from Accounts", data); }, "accounts");
  refused([&] { client.OpenQuery(u"select * from Notes", data); }, "other table");
  refused([&] { client.OpenQuery(u"select * from sqlite_master", data); }, "schema");
  refused([&] { client.ExecSQL(u"attach database '/tmp/x' as x"); }, "attach");
  refused([&] { client.OpenQuery(u"select 1 from Keyboard; delete from Keyboard", data); },
          "two statements");
  refused([&] { client.NewId(u"id", u"Keyboard"); }, "new key");
  // The connection stays usable after each refusal.
  client.OpenQuery(u"select count(*) from Keyboard", data);
  EXPECT_EQ(data.RecordCount(), 1u);
}

TEST_F(ServiceTest, AnEditorWritesBackInsertsUpdatesAndDeletes) {
  RemoteConnection client(sockets, host, kKey);
  ASSERT_TRUE(LogIn(client, u"editor", u"editor password"));
  ClientDataSet notes;
  client.OpenQuery(u"select id, name, picture from Notes", notes);
  EXPECT_EQ(notes.RecordCount(), 0u);
  notes.Insert();
  notes.SetValue(1, Text(u"O'Brien'); delete from Notes; --"));
  notes.SetValue(2, BlobBytes{std::string("\0\1\2 picture", 11)});
  ASSERT_TRUE(notes.Post());

  ClientDataSet read;
  client.OpenQuery(u"select id, name, picture from Notes", read);
  ASSERT_EQ(read.RecordCount(), 1u);
  EXPECT_EQ(read.FieldText(u"id"), u"1");
  EXPECT_EQ(read.FieldText(u"name"), u"O'Brien'); delete from Notes; --");
  EXPECT_EQ(read.Value(2), FieldValue(BlobBytes{std::string("\0\1\2 picture", 11)}));

  read.Edit();
  read.SetValue(1, Text(u"renamed"));
  ASSERT_TRUE(read.Post());
  EXPECT_EQ(client.NewId(u"id", u"Notes"), 2);
  ClientDataSet again;
  client.OpenQuery(u"select name from Notes where id=1", again);
  EXPECT_EQ(again.FieldText(u"name"), u"renamed");

  ASSERT_TRUE(read.Delete());
  client.OpenQuery(u"select id from Notes", again);
  EXPECT_EQ(again.RecordCount(), 0u);
  EXPECT_THROW(client.ExecSQL(u"delete from Accounts"), RemoteError);
}

TEST_F(ServiceTest, TheKeepAliveReconnectsAfterTheServerRestarted) {
  RemoteConnection client(sockets, host, kKey);
  ASSERT_TRUE(LogIn(client, u"client", u"client password"));
  const std::uint16_t port = service->Port();
  service.reset();
  StartServer(port);
  // Ticks find the old connection gone, then log in again from the
  // reconnect thread.
  ASSERT_TRUE(WaitUntil(
      [&] {
        client.KeepAliveTick();
        return !client.LoggedIn();
      },
      kOtherThreadDeadline));
  ASSERT_TRUE(WaitUntil(
      [&] {
        client.KeepAliveTick();
        return client.LoggedIn();
      },
      kOtherThreadDeadline));
  ClientDataSet keys;
  ASSERT_TRUE(WaitUntil(
      [&] {
        try {
          return client.OpenQuery(u"select keyboardVal from Keyboard", keys);
        } catch (const RemoteError&) {
          return false;
        }
      },
      kOtherThreadDeadline));
  EXPECT_EQ(keys.FieldText(u"keyboardVal"), u"A,65");
}

// The start-up load's login order and reads against the real service.
StartupServiceSettings LoadSettings(std::uint16_t port, std::string first, std::string second) {
  StartupServiceSettings settings;
  settings.deployment.ClientPassword = u"client password";
  settings.deployment.DefaultScrambleKey = kKey;
  settings.deployment.CipherKey = "Kv2012Remote";
  settings.deployment.FirstServiceHost = std::move(first);
  settings.deployment.SecondServiceHost = std::move(second);
  settings.deployment.ServicePort = port;
  return settings;
}

TEST_F(ServiceTest, TheStartUpLoadFallsBackToTheSecondHostAndRemembersIt) {
  // Nothing listens on 127.0.0.2 at the service's port.
  RemoteStartupService load(sockets, host, LoadSettings(service->Port(), "127.0.0.2", "127.0.0.1"));
  const StartupFetch fetch = FetchStartupData(load);
  ASSERT_TRUE(fetch.connected);
  EXPECT_EQ(fetch.cached_address, EncryptHex("127.0.0.1", "Kv2012Remote"));
  ASSERT_TRUE(fetch.key_items.has_value());
  ASSERT_GT(fetch.key_items->size(), 130u);
  EXPECT_EQ((*fetch.key_items)[0], u"");
  EXPECT_EQ((*fetch.key_items)[1], u"A,65");
  EXPECT_TRUE(fetch.update.has_value());
  EXPECT_FALSE(fetch.failure.has_value());
}

TEST_F(ServiceTest, WithoutTheFirstHostTheCachedAddressServes) {
  StartupServiceSettings settings = LoadSettings(service->Port(), "127.0.0.1", "");
  settings.try_first_host = false;
  RemoteStartupService refused(sockets, host, settings);
  EXPECT_FALSE(FetchStartupData(refused).connected);

  settings.cached_address = EncryptHex("127.0.0.1", "Kv2012Remote");
  RemoteStartupService cached(sockets, host, settings);
  const StartupFetch fetch = FetchStartupData(cached);
  EXPECT_TRUE(fetch.connected);
  EXPECT_FALSE(fetch.cached_address.has_value()) << "the cache is not rewritten from itself";
}

}  // namespace
}  // namespace kv::remote_test
