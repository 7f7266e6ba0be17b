// Two service hosts over one PostgreSQL database, each with its own store,
// reply cache and listener (127.0.0.1 and 127.0.0.2, the same port), and
// the real client: the start-up load falls back to the second host with the
// same key list; a change made through either host or directly in the
// database is served by both at once. Then the store alone: a lost
// database connection, a statement past its time limit, a result too large.
#include <gtest/gtest.h>

#include "DataServer.h"
#include "FakeRemoteHost.h"
#include "RemoteTestSupport.h"
#include "RequestHandler.h"
#include "ServerOptions.h"
#include "SharedStoreSupport.h"
#include "core/remote/RemoteConnection.h"
#include "core/remote/RemoteError.h"
#include "core/remote/RemoteStartupService.h"
#include "core/wire/LoginText.h"
#include "core/wire/StringCipher.h"
#include "posix/PosixSocket.h"

namespace kv::remote_test {
namespace {

constexpr char kKey[] = "kV7rQ2mX9pL4tB8wN3zH6cJ5dF1g";
constexpr char kCipherKey[] = "Kv2012Remote";

StartupServiceSettings LoadSettings(std::uint16_t port) {
  StartupServiceSettings settings;
  settings.deployment.ClientPassword = u"client password";
  settings.deployment.DefaultScrambleKey = kKey;
  settings.deployment.CipherKey = kCipherKey;
  settings.deployment.FirstServiceHost = "127.0.0.1";
  settings.deployment.SecondServiceHost = "127.0.0.2";
  settings.deployment.ServicePort = port;
  return settings;
}

class SharedStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = NewPgDatabase();
    ASSERT_TRUE(owner);
    stores[0] = OpenPgStore(*owner, "client password");
    // The second host finds the schema made and only reads the roles.
    stores[1] = OpenPgStore(*owner, "another password, not stored");
    ASSERT_TRUE(stores[0] && stores[1]);
    ASSERT_TRUE(stores[1]->SetAccount({"editor", server::Rights::ReadWrite}, "editor password"));
    std::uint16_t port = 0;
    for (int host = 0; host < 2; ++host) {
      hosts[host] = std::make_unique<server::DataServer>(
          *stores[host], server::ServiceConfig{kKey, "UTF-8"}, server::ServerLimits{});
      std::string error;
      ASSERT_TRUE(hosts[host]->Listen(host == 0 ? "127.0.0.1" : "127.0.0.2", port, error)) << error;
      port = hosts[host]->Port();
      hosts[host]->Start();
    }
  }

  // The key list as one host serves it to a new client login.
  std::vector<Text> KeyList(int host, TextView user = u"client",
                            TextView password = u"client password") {
    RemoteConnection client(sockets, fakeHost, kKey);
    client.ScrambleStatements();
    EXPECT_TRUE(
        client.Login(host == 0 ? "127.0.0.1" : "127.0.0.2", hosts[1]->Port(), user, password));
    ClientDataSet keys;
    client.OpenQuery(u"select keyboardVal from Keyboard", keys);
    std::vector<Text> entries;
    for (keys.First(); !keys.Eof(); keys.Next()) entries.push_back(keys.FieldText(u"keyboardVal"));
    return entries;
  }

  std::optional<server::PgParameters> owner;
  std::unique_ptr<server::PgStore> stores[2];
  std::unique_ptr<server::DataServer> hosts[2];
  PosixSocketSystem sockets;
  FakeRemoteHost fakeHost;
};

TEST_F(SharedStoreTest, WithTheFirstHostStoppedTheSecondServesTheSameKeyList) {
  RemoteStartupService first(sockets, fakeHost, LoadSettings(hosts[1]->Port()));
  const StartupFetch before = FetchStartupData(first);
  ASSERT_TRUE(before.connected);
  ASSERT_TRUE(before.key_items);
  EXPECT_GT(before.key_items->size(), 130u);
  EXPECT_EQ(before.cached_address, EncryptHex("127.0.0.1", kCipherKey));

  hosts[0].reset();
  RemoteStartupService second(sockets, fakeHost, LoadSettings(hosts[1]->Port()));
  const StartupFetch after = FetchStartupData(second);
  ASSERT_TRUE(after.connected);
  EXPECT_EQ(after.cached_address, EncryptHex("127.0.0.2", kCipherKey));
  ASSERT_TRUE(after.key_items);
  EXPECT_EQ(*after.key_items, *before.key_items);
  EXPECT_TRUE(after.update.has_value());
}

TEST_F(SharedStoreTest, AChangeMadeAnywhereIsServedByBothHostsAtOnce) {
  enum class Through { FirstHost, SecondHost, Database };
  const struct {
    Through through;
    const char* name;
  } changes[] = {{Through::FirstHost, "Apple,65"},
                 {Through::SecondHost, "Avocado,65"},
                 {Through::Database, "Apricot,65"}};
  for (const auto& change : changes) {
    // Both caches hold the list as it was.
    const auto before = KeyList(0);
    ASSERT_EQ(KeyList(1), before);
    const std::string update =
        std::string("update Keyboard set keyboardVal='") + change.name + "' where id=1";
    if (change.through == Through::Database) {
      std::string error;
      ASSERT_TRUE(pgtest::PgTestCluster::Shared().RunAsSuperuser(DatabaseOf(*owner), update, error))
          << error;
    } else {
      const int host = change.through == Through::FirstHost ? 0 : 1;
      RemoteConnection editor(sockets, fakeHost, kKey);
      editor.ScrambleStatements();
      ASSERT_TRUE(editor.Login(host == 0 ? "127.0.0.1" : "127.0.0.2", hosts[1]->Port(), u"editor",
                               u"editor password"));
      ASSERT_EQ(editor.ExecSQL(FromUtf8(update)), 1);
    }
    // Committed before these logins began: no host may answer from before.
    for (int host = 0; host < 2; ++host) {
      const auto after = KeyList(host);
      ASSERT_EQ(after.size(), before.size()) << change.name;
      EXPECT_EQ(after[0], FromUtf8(change.name)) << "host " << host;
      EXPECT_TRUE(std::equal(after.begin() + 1, after.end(), before.begin() + 1))
          << change.name << ": only the changed row differs, in the same place";
    }
  }
}

// The store alone, through the request handler.
class PgStoreLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = NewPgDatabase();
    ASSERT_TRUE(owner);
    store = OpenPgStore(*owner, "client password");
    ASSERT_TRUE(store);
    handler = std::make_unique<server::RequestHandler>(*store, config, &cache);
    const auto login = handler->Handle(
        protocol::Request{protocol::RequestCode::Login, 0,
                          MakeLoginText({"client", "client password", "", ""}, kKey), ""});
    ASSERT_EQ(login.reply, protocol::EncodeLoginReply(true));
  }

  std::string Query(const std::string& sql) {
    return handler->Handle(protocol::Request{protocol::RequestCode::OpenQuery, 0, sql, ""}).reply;
  }

  static bool IsError(const std::string& reply, const std::string& text) {
    return reply.size() > 4 && reply[0] == '\xff' && reply.find(text) != std::string::npos;
  }

  std::optional<server::PgParameters> owner;
  std::unique_ptr<server::PgStore> store;
  server::ServiceConfig config{kKey, "UTF-8"};
  server::ReplyCache cache;
  std::unique_ptr<server::RequestHandler> handler;
};

TEST_F(PgStoreLimitsTest, ALostConnectionIsAnsweredWithAnErrorThenOpenedAgain) {
  const std::string list = Query("select keyboardVal from Keyboard");
  ASSERT_NE(list[0], '\xff');
  // Every connection of the service to this database ends (as when the
  // database restarts); the call waits until they are gone.
  std::string error;
  ASSERT_TRUE(pgtest::PgTestCluster::Shared().RunAsSuperuser(
      DatabaseOf(*owner),
      "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity"
      " WHERE application_name = 'korvane-dataserver' AND datname = current_database()",
      error))
      << error;
  EXPECT_TRUE(IsError(Query("select keyboardVal from Keyboard where id < 10"),
                      "the connection to the database was lost"));
  EXPECT_EQ(Query("select keyboardVal from Keyboard"), list);
}

TEST_F(PgStoreLimitsTest, StatementsPastTheirBoundsEndWithAMessage) {
  const struct {
    const char* sql;
    const char* message;
    int limitSeconds;
  } cases[] = {
      // Some 290 million rows to count; some 2 million to send.
      {"select count(*) from Keyboard a, Keyboard b, Keyboard c, Keyboard d", "time limit", 1},
      {"select a.keyboardVal from Keyboard a, Keyboard b, Keyboard c", "the result is too large",
       60},
  };
  const std::string list = Query("select keyboardVal from Keyboard");
  for (const auto& bound : cases) {
    // Another host over the same database, with this time limit.
    auto limited = OpenPgStore(*owner, "client password", std::chrono::seconds(bound.limitSeconds));
    ASSERT_TRUE(limited);
    server::RequestHandler client(*limited, config, nullptr);
    client.Handle(protocol::Request{protocol::RequestCode::Login, 0,
                                    MakeLoginText({"client", "client password", "", ""}, kKey),
                                    ""});
    const auto run = [&client](const char* sql) {
      return client.Handle(protocol::Request{protocol::RequestCode::OpenQuery, 0, sql, ""}).reply;
    };
    const std::string reply = run(bound.sql);
    EXPECT_TRUE(IsError(reply, bound.message)) << bound.sql << ": " << reply.substr(0, 200);
    // The connection is usable again (or replaced).
    EXPECT_EQ(run("select keyboardVal from Keyboard"), list) << bound.sql;
  }
}

TEST(PgTargetTest, APasswordIsFoundAndNeverShown) {
  const struct {
    const char* target;
    bool isPg;
    bool hasPassword;
    const char* shown;
  } cases[] = {
      {"postgresql://kv@db1:5433/korvane", true, false, "postgresql://kv@db1:5433/korvane"},
      {"postgresql://kv:s3cret@db1/korvane", true, true, "postgresql://kv@db1/korvane"},
      {"postgres://db1/korvane?password=s3cret", true, true, "postgresql://db1/korvane"},
      {"host=db1 dbname=korvane user=kv password=s3cret", true, true,
       "postgresql://kv@db1/korvane"},
      {"/var/lib/korvane/korvane-data.db", false, false, ""},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(server::IsPgTarget(row.target), row.isPg) << row.target;
    if (!row.isPg) continue;
    std::string error;
    const auto parameters = server::ParsePgTarget(row.target, error);
    ASSERT_TRUE(parameters) << row.target << ": " << error;
    EXPECT_EQ(server::HasPassword(*parameters), row.hasPassword) << row.target;
    EXPECT_EQ(server::PrintableTarget(*parameters), row.shown);
  }
  std::string error;
  EXPECT_FALSE(server::ParsePgTarget("postgresql://kv:s3cret@db1:notaport/x?bogus=1", error));
  EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
}

TEST(PgTargetTest, TheDatabaseOptionsAndTheSettingsFileEntry) {
  using Arguments = std::vector<std::string>;
  const struct {
    Arguments arguments;
    bool accepted;
    int pool;
    int statementSeconds;
  } cases[] = {
      {{}, true, 8, 10},
      {{"--db-pool", "32", "--statement-seconds", "30"}, true, 32, 30},
      {{"--db-pool", "0"}, false, 0, 0},
      {{"--db-pool", "1001"}, false, 0, 0},
      {{"--statement-seconds", "0"}, false, 0, 0},
      {{"--statement-seconds", "5s"}, false, 0, 0},
      {{"--db-pool"}, false, 0, 0},
  };
  for (const auto& row : cases) {
    std::string error;
    const auto options = server::ParseServerOptions(row.arguments, error);
    ASSERT_EQ(options.has_value(), row.accepted) << testing::PrintToString(row.arguments);
    if (!options) continue;
    EXPECT_EQ(options->databasePool, row.pool);
    EXPECT_EQ(options->statementSeconds, row.statementSeconds);
  }
  EXPECT_EQ(server::DatabaseSetting(u"[Service]\nCipherKey=k\nDatabase=postgresql://kv:pw@db/k\n"),
            "postgresql://kv:pw@db/k");
  EXPECT_EQ(server::DatabaseSetting(u"[Other]\nDatabase=x\n[Service]\nCipherKey=k\n"), "");
}

}  // namespace
}  // namespace kv::remote_test
