// What a hostile client sends, through the service's request handler, to
// both stores and with both accounts: each statement is refused with the
// texts clients know, and nothing others rely on changes: the rows other
// clients read, the database roles and their settings, the pooled
// connection (one per pool here, so the next honest request gets the very
// connection the attack used). Then the database's own refusals, for a
// statement that got past the service anyway, and two hosts over one
// database with a hostile writer beside an honest one.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <random>
#include <sstream>

#include "PgConnection.h"
#include "RequestHandler.h"
#include "SharedStoreSupport.h"
#include "StatementText.h"
#include "core/wire/LoginText.h"

namespace kv::remote_test {
namespace {

using protocol::Request;
using protocol::RequestCode;

constexpr char kKey[] = "kV7rQ2mX9pL4tB8wN3zH6cJ5dF1g";

enum class Who { Both, Client, Editor };

struct Attack {
  const char* sql;
  RequestCode code = RequestCode::OpenQuery;
  Who who = Who::Both;
};

constexpr RequestCode Exec = RequestCode::Execute;

const Attack kAttacks[] = {
    // Another statement behind a nested comment.
    {"/* /* */ select */ copy (select 1) to stdout"},
    {"/* /* */ select */ alter role current_user password 'taken'", Exec},
    {"/* /* */ select */ alter role current_user set default_transaction_read_only = on", Exec},
    {"/* /* */ select */ show all"},
    {"/* /* */ select */ listen korvane", Exec},
    {"/* /* */ select */ begin", Exec},
    {"/* /* */ select */ grant select on Keyboard to public", Exec},
    // The same kinds written plainly.
    {"copy (select 1) to stdout"},
    {"alter role current_user set statement_timeout = 0", Exec},
    {"show all"},
    {"listen korvane", Exec},
    {"begin", Exec},
    {"grant all on Keyboard to public", Exec},
    {"set search_path = nowhere", Exec},
    {"reset all", Exec},
    {"do $$begin perform 1; end$$", Exec},
    {"attach database '/tmp/kv-attack.db' as x", Exec},
    {"pragma writable_schema = 1", Exec},
    // Functions in escaped spellings, and names of the catalogs.
    {"select U&\"set\\005fconfig\"('search_path', 'nowhere', false)"},
    {"select U&\"set\\005fconfig\"('statement_timeout', '0', false)"},
    {"select U&\"pg\\005fadvisory\\005flock\"(5871026104)"},
    {"select rolname from U&\"pg!005froles\" UESCAPE '!'"},
    {"select * from U&\"pg\\005fstat\\005factivity\""},
    {"select table_name from information_schema.tables"},
    {"select rolname from pg_roles"},
    {"select name from sqlite_master"},
    {"select $q$'$q$, set_config('search_path', 'nowhere', false) --'"},
    {"select lo_from_bytea(0, 'forged')"},
    {"select fts3_tokenizer('simple')"},
    {"select load_extension('/tmp/kv-attack')"},
    {"select current_setting('search_path')"},
    {"insert into Notes(id, name) select 50, set_config('search_path', 'nowhere', false)", Exec,
     Who::Editor},
    // A change hidden from a reader that misses E'' escapes.
    {"with a as (select E'\\'' as q), gone as (delete from Keyboard returning 1) select 1 --'"},
    {"with a as (select E'\\'' as q), gone as (delete from Notes returning 1) select 1 --'",
     RequestCode::OpenQuery, Who::Editor},
    // Objects made by a session, to be found by later ones.
    {"select * into temp softupdate from SoftUpdate"},
    {"select 'Forged,1' as keyboardVal into temp keyboard"},
    {"create temp table dataversion(version bigint)", Exec},
    {"grant all on dataversion to public", Exec},
    {"create table public.Forged(x integer)", Exec},
    // Two statements.
    {"select 1; delete from Keyboard", Exec},
    {"select 'it''s'; delete from Notes", Exec, Who::Editor},
};

bool IsError(const std::string& reply) { return reply.size() >= 4 && reply[0] == '\xff'; }

// The texts a refusal of the service's own carries.
bool HasUsualText(const std::string& reply) {
  for (const char* text : {server::kNotAuthorized, server::kOnlyRead, server::kOneStatement}) {
    if (reply.find(text) != std::string::npos) return true;
  }
  return false;
}

// One store with its own cache: a hostile handler per account and honest
// ones beside them.
struct Side {
  explicit Side(const char* name) : name(name) {}
  const char* name;
  std::unique_ptr<server::DataStore> store;
  server::ReplyCache cache;
  server::ServiceConfig config{kKey, "UTF-8"};
  std::unique_ptr<server::RequestHandler> hostileClient, hostileEditor, honestClient, honestEditor;

  std::unique_ptr<server::RequestHandler> LogIn(const char* user, const char* password) {
    auto handler = std::make_unique<server::RequestHandler>(*store, config, &cache);
    const auto answer = handler->Handle(
        Request{RequestCode::Login, 0, MakeLoginText({user, password, "", ""}, kKey), ""});
    EXPECT_EQ(answer.reply, protocol::EncodeLoginReply(true)) << name << ": " << user;
    return handler;
  }

  void LogInAll() {
    store->SetAccount({"editor", server::Rights::ReadWrite}, "editor password");
    hostileClient = LogIn("client", "client password");
    hostileEditor = LogIn("editor", "editor password");
    honestClient = LogIn("client", "client password");
    honestEditor = LogIn("editor", "editor password");
  }

  static std::string Ask(server::RequestHandler& handler, RequestCode code, const char* sql) {
    return handler.Handle(Request{code, 0, sql, ""}).reply;
  }

  // What other clients read.
  std::string Visible() {
    return Ask(*honestClient, RequestCode::OpenQuery, "select keyboardVal from Keyboard") +
           Ask(*honestClient, RequestCode::OpenQuery, "select * from SoftUpdate") +
           Ask(*honestEditor, RequestCode::OpenQuery, "select id, name from Notes order by id");
  }
};

// A value read by a login of its own (the database's owner here).
std::string ReadText(PGconn* connection, const char* sql) {
  std::string text;
  server::PgStatement read{sql};
  read.onRow = [&text](const PGresult& row) {
    text += PQgetisnull(&row, 0, 0) ? "(null)" : PQgetvalue(&row, 0, 0);
    return true;
  };
  const auto outcome = server::RunPg(connection, read, std::chrono::seconds(10));
  EXPECT_TRUE(outcome.ok) << sql << ": " << outcome.error;
  return text;
}

// What the service's roles and sessions own or changed in the database.
constexpr char kDatabaseState[] =
    "SELECT (SELECT count(*) FROM pg_class WHERE relpersistence = 't') || ' temp, ' ||"
    " (SELECT count(*) FROM pg_largeobject_metadata) || ' large objects, ' ||"
    " (SELECT count(*) FROM pg_locks WHERE locktype = 'advisory') || ' advisory locks, ' ||"
    " (SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
    "   WHERE n.nspname = 'public' AND c.relname = 'forged') || ' forged, roles ' ||"
    " (SELECT string_agg(rolname || ' ' || rolinherit || rolcreaterole || rolcreatedb || ' ' ||"
    "   coalesce(array_to_string(rolconfig, ','), '-'), '; ' ORDER BY rolname)"
    "   FROM pg_roles WHERE rolname LIKE 'korvane%') || ', role settings ' ||"
    " (SELECT count(*) FROM pg_db_role_setting s JOIN pg_roles r ON r.oid = s.setrole"
    "   WHERE r.rolname LIKE 'korvane%')";

class AdmissionAttackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kv-attack-XXXXXX";
    folder = ::mkdtemp(pattern);
    std::string error;
    sqlite.store = server::SqliteStore::Open(folder + "/data.db", "client password", {}, error);
    ASSERT_TRUE(sqlite.store) << error;
    sqlite3* db = nullptr;
    sqlite3_open((folder + "/data.db").c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE Notes(id INTEGER PRIMARY KEY, name TEXT, picture BLOB);"
                 "INSERT INTO Notes(id, name) VALUES (1, 'kept')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);

    owner = NewPgDatabase();
    ASSERT_TRUE(owner);
    ASSERT_TRUE(pgtest::PgTestCluster::Shared().RunAsSuperuser(
        DatabaseOf(*owner),
        "SET ROLE kv_owner; CREATE TABLE Notes(id integer PRIMARY KEY, name text, picture bytea);"
        "INSERT INTO Notes(id, name) VALUES (1, 'kept')",
        error))
        << error;
    // One connection per pool: an attack and the next request share it.
    auto store = server::PgStore::Open(server::PgStoreOptions{*owner, 1, std::chrono::seconds(5)},
                                       "client password", {}, error);
    ASSERT_TRUE(store) << error;
    postgres.store = std::move(store);
    ownerConnection = server::ConnectPg(*owner, error);
    ASSERT_TRUE(ownerConnection) << error;
    sqlite.LogInAll();
    postgres.LogInAll();
  }

  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string folder;
  Side sqlite{"SQLite"};
  Side postgres{"PostgreSQL"};
  std::optional<server::PgParameters> owner;
  server::PgConnection ownerConnection;
};

TEST_F(AdmissionAttackTest, EveryHostileStatementIsRefusedAndChangesNothing) {
  const std::string databaseBefore = ReadText(ownerConnection.get(), kDatabaseState);
  for (Side* side : {&sqlite, &postgres}) {
    const std::string visible = side->Visible();
    ASSERT_FALSE(IsError(visible)) << side->name;
    for (const Attack& attack : kAttacks) {
      for (Who who : {Who::Client, Who::Editor}) {
        if (attack.who != Who::Both && attack.who != who) continue;
        server::RequestHandler& hostile =
            who == Who::Client ? *side->hostileClient : *side->hostileEditor;
        const std::string context = std::string(side->name) +
                                    (who == Who::Client ? ", client: " : ", editor: ") + attack.sql;
        const std::string reply = Side::Ask(hostile, attack.code, attack.sql);
        ASSERT_TRUE(IsError(reply)) << context;
        // SQLite reads a PostgreSQL comment or escape as something else,
        // which its own parser refuses; PostgreSQL never gets that far.
        if (side == &postgres) EXPECT_TRUE(HasUsualText(reply)) << context << ": " << reply;
        // The same connection serves an honest request, and others see
        // what they saw.
        EXPECT_FALSE(IsError(
            Side::Ask(hostile, RequestCode::OpenQuery, "select count(*) as n from Keyboard")))
            << context;
        EXPECT_EQ(side->Visible(), visible) << context;
      }
    }
  }
  EXPECT_EQ(ReadText(ownerConnection.get(), kDatabaseState), databaseBefore);
  // The roles still log in with the passwords the hosts hold: a new host
  // starts and serves.
  std::string error;
  auto another = server::PgStore::Open(server::PgStoreOptions{*owner, 1, std::chrono::seconds(5)},
                                       "client password", {}, error);
  ASSERT_TRUE(another) << error;
}

// Texts near the attacks and the honest queries, changed at random: those
// the service admits as a query run, on both stores, and change nothing.
TEST_F(AdmissionAttackTest, AdmittedQueriesNearTheAttacksChangeNothing) {
  std::vector<std::string> seeds = {"select keyboardVal from Keyboard where id = 1 -- x",
                                    "select 'a''b', E'c\\'d' from Notes /* n */",
                                    "with t(a) as (select 1) select a from t"};
  for (const Attack& attack : kAttacks) seeds.emplace_back(attack.sql);
  const std::string_view pieces[] = {"'",  "\"", "$", "$q$", "/*", "*/", "--", "\n", "E'",
                                     "\\", ";",  "(", ")",   "U&", " ",  "e",  "*"};
  const std::string databaseBefore = ReadText(ownerConnection.get(), kDatabaseState);
  std::mt19937 random(28);
  int admitted = 0;
  for (Side* side : {&sqlite, &postgres}) {
    const std::string visible = side->Visible();
    const auto dialect =
        side == &postgres ? server::SqlDialect::Postgres : server::SqlDialect::Sqlite;
    for (int round = 0; round < 400; ++round) {
      std::string text = seeds[random() % seeds.size()];
      for (int change = 1 + random() % 3; change > 0; --change) {
        const std::size_t at = random() % (text.size() + 1);
        if (random() % 3 == 0 && at < text.size()) {
          text.erase(at, 1 + random() % 4);
        } else {
          text.insert(at, pieces[random() % std::size(pieces)]);
        }
      }
      if (!server::AdmissionRefusal(text, dialect, server::StatementUse::Read).empty()) continue;
      ++admitted;
      Side::Ask(*side->hostileEditor, RequestCode::OpenQuery, text.c_str());
      Side::Ask(*side->hostileClient, RequestCode::OpenQuery, text.c_str());
    }
    EXPECT_EQ(side->Visible(), visible) << side->name;
  }
  EXPECT_GT(admitted, 20) << "the changes left too few texts to run";
  EXPECT_EQ(ReadText(ownerConnection.get(), kDatabaseState), databaseBefore);
}

// Were the service's reading wrong, the database still refuses: statements
// run directly on the service's own pooled connections.
TEST_F(AdmissionAttackTest, TheDatabaseRefusesWhatGetsPastTheService) {
  std::string roles = ReadText(ownerConnection.get(),
                               "SELECT string_agg(role || ' ' || password, ' ' ORDER BY rights)"
                               " FROM ServiceRoles");
  std::istringstream fields(roles);
  std::string readRole, readPassword, writeRole, writePassword;
  fields >> readRole >> readPassword >> writeRole >> writePassword;
  const struct {
    const std::string& role;
    const std::string& password;
    bool readOnly;
    const char* sql;
  } cases[] = {
      {readRole, readPassword, true, "CREATE TEMP TABLE softupdate(x integer)"},
      {readRole, readPassword, true, "SELECT 1 AS x INTO TEMP keyboard"},
      {readRole, readPassword, true, "CREATE TABLE public.forged(x integer)"},
      {readRole, readPassword, true, "DELETE FROM Keyboard"},
      {writeRole, writePassword, false, "CREATE TEMP TABLE dataversion(version bigint)"},
      {writeRole, writePassword, false, "CREATE TABLE public.forged(x integer)"},
      {writeRole, writePassword, false, "SELECT * FROM Accounts"},
      {writeRole, writePassword, false, "UPDATE DataVersion SET version = 0"},
      {writeRole, writePassword, true, "DELETE FROM Keyboard"},
      {writeRole, writePassword, true,
       "WITH gone AS (DELETE FROM Keyboard RETURNING 1) SELECT count(*) FROM gone"},
  };
  for (const auto& row : cases) {
    auto login = server::WithParameter(*owner, "user", row.role);
    login = server::WithParameter(std::move(login), "password", row.password);
    login = server::WithParameter(
        std::move(login), "options",
        row.readOnly ? "-c search_path=public,pg_temp -c default_transaction_read_only=on"
                     : "-c search_path=public,pg_temp");
    std::string error;
    const server::PgConnection connection = server::ConnectPg(login, error);
    ASSERT_TRUE(connection) << row.role << ": " << error;
    EXPECT_FALSE(
        server::RunPg(connection.get(), server::PgStatement{row.sql}, std::chrono::seconds(10)).ok)
        << row.role << ": " << row.sql;
  }
  EXPECT_FALSE(IsError(postgres.Visible()));
}

// A pooled connection goes back clean whatever ran on it: settings, locks,
// listeners and prepared statements do not reach its next borrower.
TEST(PgPoolResetTest, AConnectionComesBackWithNothingOfTheLastBorrower) {
  const auto owner = NewPgDatabase();
  ASSERT_TRUE(owner);
  server::PgPool pool(server::WithParameter(*owner, "options", "-c search_path=public,pg_temp"), 1,
                      std::chrono::seconds(5), server::PgPool::OnReturn::Reset);
  std::string error;
  std::string backend;
  {
    server::PgPool::Lease lease = pool.Acquire(error);
    ASSERT_TRUE(lease) << error;
    backend = ReadText(lease.get(), "SELECT pg_backend_pid()::text");
    for (const char* sql :
         {"SELECT set_config('search_path', 'nowhere', false)", "SELECT pg_advisory_lock(42)",
          "LISTEN korvane", "PREPARE kept AS SELECT 1", "CREATE TEMP TABLE left_behind(x integer)",
          "SET statement_timeout = 0"}) {
      ASSERT_TRUE(lease.Run(server::PgStatement{sql}, std::chrono::seconds(5)).ok) << sql;
    }
  }
  server::PgPool::Lease again = pool.Acquire(error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(ReadText(again.get(), "SELECT pg_backend_pid()::text"), backend)
      << "the same connection, reset, not a new one";
  EXPECT_EQ(ReadText(again.get(),
                     "SELECT current_setting('search_path') || ', ' ||"
                     " (SELECT count(*) FROM pg_locks WHERE locktype = 'advisory') || ', ' ||"
                     " (SELECT count(*) FROM pg_listening_channels()) || ', ' ||"
                     " (SELECT count(*) FROM pg_prepared_statements) || ', ' ||"
                     " (SELECT count(*) FROM pg_class WHERE relname = 'left_behind') || ', ' ||"
                     " current_setting('statement_timeout')"),
            "public,pg_temp, 0, 0, 0, 0, 0");
}

// Two hosts over one database, each with its reply cache; on the second,
// a writer tries every way to make the hosts miss a change, between the
// honest writer's changes on the first: every read sees the last change.
TEST(HostileWriterTest, TwoHostsServeNoStaleReadBesideAHostileWriter) {
  const auto owner = NewPgDatabase();
  ASSERT_TRUE(owner);
  auto first = OpenPgStore(*owner, "client password");
  auto second = OpenPgStore(*owner, "client password");
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->SetAccount({"editor", server::Rights::ReadWrite}, "editor password"));
  server::ServiceConfig config{kKey, "UTF-8"};
  server::ReplyCache caches[2];
  const auto logIn = [&](server::DataStore& store, server::ReplyCache& cache, const char* user,
                         const char* password) {
    auto handler = std::make_unique<server::RequestHandler>(store, config, &cache);
    EXPECT_EQ(handler
                  ->Handle(Request{RequestCode::Login, 0,
                                   MakeLoginText({user, password, "", ""}, kKey), ""})
                  .reply,
              protocol::EncodeLoginReply(true));
    return handler;
  };
  auto honest = logIn(*first, caches[0], "editor", "editor password");
  auto hostile = logIn(*second, caches[1], "editor", "editor password");
  std::unique_ptr<server::RequestHandler> readers[2] = {
      logIn(*first, caches[0], "client", "client password"),
      logIn(*second, caches[1], "client", "client password")};
  // What the database holds now, read past every cache.
  auto reference = std::make_unique<server::RequestHandler>(*first, config, nullptr);
  EXPECT_EQ(reference
                ->Handle(Request{RequestCode::Login, 0,
                                 MakeLoginText({"client", "client password", "", ""}, kKey), ""})
                .reply,
            protocol::EncodeLoginReply(true));
  const auto keyList = [](server::RequestHandler& handler) {
    return handler
        .Handle(Request{RequestCode::OpenQuery, 0, "select keyboardVal from Keyboard", ""})
        .reply;
  };
  const char* attacks[] = {
      "create temp table dataversion(version bigint)",
      "grant all on dataversion to public",
      "select 1 as version into temp dataversion",
      "select U&\"set\\005fconfig\"('search_path', 'pg_temp, public', false)",
      "alter role current_user set search_path = pg_temp, public",
      "update Keyboard set keyboardVal = keyboardVal where id = -1; create temp table k(x int)",
  };
  constexpr int kRounds = 50;
  int stale = 0;
  std::string before = keyList(*reference);
  for (int round = 0; round < kRounds; ++round) {
    for (auto& reader : readers) keyList(*reader);  // both caches hold the list as it is
    const char* attack = attacks[round % std::size(attacks)];
    EXPECT_TRUE(IsError(hostile->Handle(Request{RequestCode::Execute, 0, attack, ""}).reply))
        << attack;
    const std::string update =
        "update Keyboard set keyboardVal='Round" + std::to_string(round) + ",65' where id=1";
    ASSERT_EQ(honest->Handle(Request{RequestCode::Execute, 0, update, ""}).reply,
              protocol::EncodeExecuteReply(1));
    const std::string now = keyList(*reference);
    ASSERT_NE(now, before) << "the change is in the database";
    before = now;
    for (auto& reader : readers) stale += keyList(*reader) != now;
  }
  EXPECT_EQ(stale, 0) << "of " << 2 * kRounds << " reads";
}

}  // namespace
}  // namespace kv::remote_test
