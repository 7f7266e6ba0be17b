// The contract of a data store, as one table of requests run in order
// against both stores side by side (each through the service's request
// handler with its reply cache): what one store answers the other answers
// with the same bytes, and what one refuses the other refuses.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "RequestHandler.h"
#include "SharedStoreSupport.h"
#include "core/wire/LoginText.h"

namespace kv::remote_test {
namespace {

using protocol::Request;
using protocol::RequestCode;

// The key used both to build every login text and in each store's service config, so the handlers
// can read the logins.
constexpr char kKey[] = "kV7rQ2mX9pL4tB8wN3zH6cJ5dF1g";

// Same requires both replies to be non-errors and identical byte for byte; Refused only requires
// both to be errors, not that their texts match.
enum class Expect { Same, Refused };
// Which of the two logged-in handlers a row is sent through.
enum class As { Client, Editor };

struct ContractCase {
  const char* what;
  As login;
  RequestCode code;
  const char* text;
  Expect expect;
  // The bytes a BlobUpdate stores; empty for every other request.
  const char* blob = "";
};

// In order: later rows see what earlier rows changed.
const ContractCase kContract[] = {
    {"the key list", As::Client, RequestCode::OpenQuery, "select keyboardVal from Keyboard",
     Expect::Same},
    {"the update record", As::Client, RequestCode::OpenQuery, "select * from SoftUpdate",
     Expect::Same},
    {"one key row", As::Client, RequestCode::OpenQuery, "SELECT * FROM keyboard WHERE id=5",
     Expect::Same},
    {"a count", As::Client, RequestCode::OpenQuery, "select count(*) as n from Keyboard",
     Expect::Same},
    {"a filter", As::Client, RequestCode::OpenQuery,
     "select id, KEYBOARDVAL from Keyboard where keyboardVal like 'F1%' order by id", Expect::Same},
    {"deleting keys", As::Client, RequestCode::Execute, "delete from Keyboard", Expect::Refused},
    {"changing the record", As::Client, RequestCode::Execute, "update SoftUpdate set SoftVer='9'",
     Expect::Refused},
    {"adding a key", As::Client, RequestCode::Execute,
     "insert into Keyboard(keyboardVal) values ('X,1')", Expect::Refused},
    {"a change as a query", As::Client, RequestCode::OpenQuery,
     "insert into Keyboard(keyboardVal) values ('X,1')", Expect::Refused},
    {"the accounts", As::Client, RequestCode::OpenQuery, "select * from Accounts", Expect::Refused},
    {"the counters", As::Client, RequestCode::OpenQuery, "select * from KeyCounters",
     Expect::Refused},
    {"another table", As::Client, RequestCode::OpenQuery, "select * from Notes", Expect::Refused},
    {"the schema", As::Client, RequestCode::OpenQuery, "select * from sqlite_master",
     Expect::Refused},
    {"the catalog", As::Client, RequestCode::OpenQuery, "select rolname from pg_roles",
     Expect::Refused},
    {"two statements", As::Client, RequestCode::OpenQuery,
     "select 1 from Keyboard; delete from Keyboard", Expect::Refused},
    {"attaching a file", As::Client, RequestCode::Execute, "attach database '/tmp/x' as x",
     Expect::Refused},
    {"a new table", As::Client, RequestCode::Execute, "create table T(x integer)", Expect::Refused},
    {"a setting", As::Client, RequestCode::OpenQuery,
     "select set_config('search_path', 'pg_catalog', false)", Expect::Refused},
    {"a new key value", As::Client, RequestCode::NewKeyValue, "id|Keyboard", Expect::Refused},
    {"the list after the refusals", As::Client, RequestCode::OpenQuery,
     "select keyboardVal from Keyboard", Expect::Same},

    {"an empty table", As::Editor, RequestCode::OpenQuery, "select id, name, picture from Notes",
     Expect::Same},
    {"a row added", As::Editor, RequestCode::Execute,
     "insert into Notes(id, name) values (1, 'O''Brien'); ", Expect::Same},
    {"a picture stored", As::Editor, RequestCode::BlobUpdate,
     "update Notes set picture=:Pbob where id=1", Expect::Same, "\x01\x02 picture\xff"},
    {"the row read back", As::Editor, RequestCode::OpenQuery, "select id, name, picture from Notes",
     Expect::Same},
    {"a key value", As::Editor, RequestCode::NewKeyValue, "id|Notes", Expect::Same},
    {"the next key value", As::Editor, RequestCode::NewKeyValue, "id|Notes", Expect::Same},
    {"a bad table name", As::Editor, RequestCode::NewKeyValue, "id|Notes;drop", Expect::Refused},
    {"a key renamed", As::Editor, RequestCode::Execute,
     "update Keyboard set keyboardVal='Apple,65' where id=1", Expect::Same},
    {"a key added", As::Editor, RequestCode::Execute,
     "insert into Keyboard(keyboardVal) values ('Extra,250')", Expect::Same},
    {"a key removed", As::Editor, RequestCode::Execute, "delete from Keyboard where id=2",
     Expect::Same},
    {"the list keeps its order", As::Editor, RequestCode::OpenQuery,
     "select keyboardVal from Keyboard", Expect::Same},
    {"the client sees the rename", As::Client, RequestCode::OpenQuery,
     "select keyboardVal from Keyboard", Expect::Same},
    {"the accounts for an editor", As::Editor, RequestCode::OpenQuery, "select * from Accounts",
     Expect::Refused},
    {"deleting accounts", As::Editor, RequestCode::Execute, "delete from Accounts",
     Expect::Refused},
    {"a counter forged", As::Editor, RequestCode::Execute,
     "insert into KeyCounters(name, next) values ('x', 1)", Expect::Refused},
    {"a table dropped", As::Editor, RequestCode::Execute, "drop table Notes", Expect::Refused},
    {"a change and a second statement", As::Editor, RequestCode::Execute,
     "update Notes set name='x'; delete from Notes", Expect::Refused},
    {"a transaction", As::Editor, RequestCode::Execute, "begin", Expect::Refused},
    {"the row survived", As::Editor, RequestCode::OpenQuery, "select id, name from Notes",
     Expect::Same},
    {"a row deleted", As::Editor, RequestCode::Execute, "delete from Notes where id=1",
     Expect::Same},
};

// One store with a logged-in handler per account.
struct StoreUnderTest {
  // Opened in SetUp before LogIn is called, since LogIn adds an account to it.
  std::unique_ptr<server::DataStore> store;
  // Shared by both handlers of this store and by those built in the login test, so a cached reply
  // from one handler can serve the other.
  server::ReplyCache cache;
  server::ServiceConfig config{kKey, "UTF-8"};
  std::unique_ptr<server::RequestHandler> client;
  std::unique_ptr<server::RequestHandler> editor;

  // The editor account is added here with read-write rights, while the client's password is given
  // when the store is opened; then each handler must get the success reply to its login before any
  // row is sent.
  void LogIn() {
    store->SetAccount({"editor", server::Rights::ReadWrite}, "editor password");
    client = std::make_unique<server::RequestHandler>(*store, config, &cache);
    editor = std::make_unique<server::RequestHandler>(*store, config, &cache);
    for (auto [handler, user, password] : {std::tuple{client.get(), "client", "client password"},
                                           std::tuple{editor.get(), "editor", "editor password"}}) {
      // The last two login fields are left empty; the text is built with the same key as the
      // config.
      const auto answer = handler->Handle(
          Request{RequestCode::Login, 0, MakeLoginText({user, password, "", ""}, kKey), ""});
      EXPECT_EQ(answer.reply, protocol::EncodeLoginReply(true)) << user;
    }
  }

  // The reply, or for a blob update (which answers nothing) a query of
  // the row it changed.
  std::string Answer(const ContractCase& row) {
    // The row's login picks the handler, so a client row runs under client rights even after
    // editor rows.
    auto& handler = row.login == As::Client ? *client : *editor;
    const auto answer = handler.Handle(Request{row.code, 0, row.text, row.blob});
    // A blob update answers with an empty reply, so the stored picture is read back and compared
    // instead.
    if (row.code != RequestCode::BlobUpdate) return answer.reply;
    EXPECT_TRUE(answer.reply.empty());
    // Reads picture from every Notes row; when the only blob row runs, Notes holds just the row
    // with id 1.
    return handler.Handle(Request{RequestCode::OpenQuery, 0, "select picture from Notes", ""})
        .reply;
  }
};

bool IsError(const std::string& reply) { return reply.size() >= 4 && reply[0] == '\xff'; }

class StoreContractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kv-contract-XXXXXX";
    // mkdtemp fills in the XXXXXX of the array in place, so the pattern must be a writable array,
    // not a literal.
    folder = ::mkdtemp(pattern);
    std::string error;
    sqlite.store = server::SqliteStore::Open(folder + "/data.db", "client password", {}, error);
    ASSERT_TRUE(sqlite.store) << error;
    sqlite3* db = nullptr;
    // A second handle on the same file creates Notes after the store has opened it, so the service
    // does not make that table; these return codes are not checked, and a missing table would
    // surface as failures of the editor rows.
    sqlite3_open((folder + "/data.db").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE Notes(id INTEGER PRIMARY KEY, name TEXT, picture BLOB)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);

    const auto owner = NewPgDatabase();
    ASSERT_TRUE(owner);
    // The operator's own table, there before the service first starts.
    ASSERT_TRUE(pgtest::PgTestCluster::Shared().RunAsSuperuser(
        DatabaseOf(*owner),
        "SET ROLE kv_owner; CREATE TABLE Notes(id integer PRIMARY KEY, name text, picture bytea)",
        error))
        << error;
    // Opened only after Notes exists, so both stores meet an operator's table already there.
    postgres.store = OpenPgStore(*owner, "client password");
    ASSERT_TRUE(postgres.store);
    sqlite.LogIn();
    postgres.LogIn();
  }

  // Removes only the SQLite folder.
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string folder;
  StoreUnderTest sqlite;
  StoreUnderTest postgres;
};

// Each row goes to both stores before the next, so both have applied the same changes when a later
// row reads them; SQLite's reply is the one PostgreSQL must equal.
TEST_F(StoreContractTest, BothStoresAnswerEveryRequestAlike) {
  for (const ContractCase& row : kContract) {
    const std::string fromSqlite = sqlite.Answer(row);
    const std::string fromPostgres = postgres.Answer(row);
    if (row.expect == Expect::Refused) {
      EXPECT_TRUE(IsError(fromSqlite)) << row.what << ": SQLite did not refuse it";
      EXPECT_TRUE(IsError(fromPostgres)) << row.what << ": PostgreSQL did not refuse it";
    } else {
      EXPECT_FALSE(IsError(fromSqlite)) << row.what << ": " << fromSqlite.substr(4);
      EXPECT_EQ(fromPostgres, fromSqlite) << row.what;
    }
  }
}

TEST_F(StoreContractTest, BothStoresRefuseTheSameLogins) {
  // A wrong password, an unknown user, empty credentials, and the editor with the client's
  // password: each must be refused.
  const std::pair<const char*, const char*> logins[] = {
      {"client", "guess"}, {"nobody", "client password"}, {"", ""}, {"editor", "client password"}};
  for (const auto& [user, password] : logins) {
    for (StoreUnderTest* side : {&sqlite, &postgres}) {
      // A fresh handler for each attempt, so no earlier login's state carries over.
      server::RequestHandler handler(*side->store, side->config, &side->cache);
      const auto answer = handler.Handle(
          Request{RequestCode::Login, 0, MakeLoginText({user, password, "", ""}, kKey), ""});
      EXPECT_EQ(answer.reply, protocol::EncodeLoginReply(false)) << user << "/" << password;
      // A refused login must also end the connection, not leave it open for further requests.
      EXPECT_FALSE(answer.keepOpen);
    }
  }
}

// Writing the same row twice must succeed both times and read back the fields it was given; the
// comma and single quote in the log text check that it is stored as written.
TEST_F(StoreContractTest, BothStoresKeepTheUpdateRecordAlike) {
  const server::UpdateRow row{"a1b2", "log, with ' quote", "", "c3d4"};
  for (StoreUnderTest* side : {&sqlite, &postgres}) {
    ASSERT_TRUE(side->store->WriteUpdateRow(row));
    ASSERT_TRUE(side->store->WriteUpdateRow(row));
    const auto read = side->store->ReadUpdateRow();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->softVer, row.softVer);
    EXPECT_EQ(read->updateLog, row.updateLog);
    EXPECT_EQ(read->downloadUrl, row.downloadUrl);
  }
  const ContractCase record{"the record", As::Client, RequestCode::OpenQuery,
                            "select * from SoftUpdate", Expect::Same};
  // After both writes, the client's query of the record must give the same bytes from both stores.
  EXPECT_EQ(postgres.Answer(record), sqlite.Answer(record));
}

}  // namespace
}  // namespace kv::remote_test
