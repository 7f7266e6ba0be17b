// What one request may cost the service, in both stores: a result the
// service never asks for (a copy, a notification) ends the statement and its
// connection instead of looping; a value larger than the wire carries is cut
// off before it sits in memory (the figures are printed: the peak growth of
// this process and the time to the error); a frozen database gives every
// client an error soon after the statement limit, and both hosts over it
// serve again once it resumes, without a restart.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>

#include "DataServer.h"
#include "FakeRemoteHost.h"
#include "PgConnection.h"
#include "PgPacket.h"
#include "PgPool.h"
#include "RemoteTestSupport.h"
#include "ServiceDatabase.h"
#include "SharedStoreSupport.h"
#include "SqliteHandles.h"
#include "core/remote/RemoteConnection.h"
#include "core/remote/RemoteError.h"
#include "posix/PosixSocket.h"

namespace kv::remote_test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char kKey[] = "kV7rQ2mX9pL4tB8wN3zH6cJ5dF1g";

// A line "Name:  value kB" of /proc/self/status, in bytes.
std::int64_t OwnMemory(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atoll(line.c_str() + std::strlen(field)) * 1024;
  }
  return -1;
}

// The growth of this process's peak memory while `work` runs, and its time.
struct Cost {
  std::int64_t peakGrowth = -1;  // -1: the system does not let the peak be reset
  std::chrono::milliseconds time{};
};

template <typename Work>
Cost Measure(Work work) {
  const bool reset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush);
  const std::int64_t before = OwnMemory("VmRSS:");
  const auto start = Clock::now();
  work();
  Cost cost;
  cost.time = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  if (reset) cost.peakGrowth = OwnMemory("VmHWM:") - before;
  return cost;
}

void Report(const std::string& what, const Cost& cost) {
  std::cout << "[ FIGURE   ] " << what << ": peak growth "
            << (cost.peakGrowth < 0 ? std::string("not measurable")
                                    : std::to_string(cost.peakGrowth >> 20) + " MiB")
            << ", error after " << cost.time.count() << " ms\n";
}

class PgBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = NewPgDatabase();
    ASSERT_TRUE(owner);
    // One connection: whatever a statement leaves behind, the next one meets.
    pool = std::make_unique<server::PgPool>(*owner, 1, 10s);
  }

  // The pool's one connection answers an ordinary statement.
  void ExpectHealthyPool(const std::string& after) {
    std::string error;
    server::PgPool::Lease lease = pool->Acquire(error);
    ASSERT_TRUE(lease) << after << ": " << error;
    EXPECT_EQ(lease.ReadValue(server::PgStatement{"select 41 + 1"}, 10s, error), "42")
        << after << ": " << error;
  }

  std::optional<server::PgParameters> owner;
  std::unique_ptr<server::PgPool> pool;
};

TEST_F(PgBoundsTest, AResultTheServiceNeverAsksForEndsTheStatementAndItsConnection) {
  const struct {
    const char* what;
    std::vector<const char*> before;  // run first on the same connection
    const char* sql;
    bool ok;
  } cases[] = {
      {"a copy to the client", {}, "copy (select 1) to stdout", false},
      {"a copy from the client", {"create table copied(a int)"}, "copy copied from stdin", false},
      {"a copy of a large table", {}, "copy (select generate_series(1, 1000000)) to stdout", false},
      // The statement itself is fine; the connection now listens, so it goes.
      {"a notification", {"listen kv_news"}, "select pg_notify('kv_news', 'x')", true},
  };
  for (const auto& c : cases) {
    std::string error;
    {
      server::PgPool::Lease lease = pool->Acquire(error);
      ASSERT_TRUE(lease) << c.what << ": " << error;
      for (const char* sql : c.before) {
        ASSERT_TRUE(lease.Run(server::PgStatement{sql}, 10s).ok) << c.what << ": " << sql;
      }
      const server::PgOutcome outcome = lease.Run(server::PgStatement{c.sql}, 10s);
      EXPECT_EQ(outcome.ok, c.ok) << c.what;
      if (!c.ok) EXPECT_EQ(outcome.error, server::kUnexpectedResult) << c.what;
      EXPECT_FALSE(outcome.reusable) << c.what;
    }
    ExpectHealthyPool(c.what);
  }
}

TEST_F(PgBoundsTest, AValueLargerThanTheWireCarriesIsCutOffAsItArrives) {
  const struct {
    const char* what;
    const char* sql;
  } cases[] = {
      {"one value of 250 MB", "select repeat('x', 250000000)"},
      {"one row of 8 values of 20 MB",
       "select repeat('x', 20000000), repeat('x', 20000000), repeat('x', 20000000),"
       " repeat('x', 20000000), repeat('x', 20000000), repeat('x', 20000000),"
       " repeat('x', 20000000), repeat('x', 20000000)"},
  };
  for (const auto& c : cases) {
    server::PgOutcome outcome;
    const Cost cost = Measure([&] {
      std::string error;
      server::PgPool::Lease lease = pool->Acquire(error);
      ASSERT_TRUE(lease) << error;
      server::PgPacketBuilder packet;
      server::PgStatement statement{c.sql};
      statement.onColumns = [&packet](const PGresult& description) {
        packet.DefineFields(description);
      };
      statement.onRow = [&packet](const PGresult& row) { return packet.AddRow(row); };
      statement.stopText = server::kResultTooLarge;
      outcome = lease.Run(statement, 60s);
    });
    EXPECT_EQ(outcome.error, server::kResultTooLarge) << c.what;
    Report(std::string("PostgreSQL, ") + c.what, cost);
    // The bytes received are counted between libpq's reads; one read takes
    // all that arrives back to back, so on a fast link a value may be
    // through before the count is looked at: the figure is printed, not
    // held to a bound.
    ExpectHealthyPool(c.what);
  }
}

// A value past the length limit fails inside the one engine step that makes
// it, before the memory is taken. (printf with a huge width is not among
// them: this SQLite appends its padding a character at a time and drops
// what passes the limit, so it costs no memory but runs on; the function
// allow-list keeps it out.)
TEST(SqliteBoundsTest, OneEngineStepEndsAtTheValueLimit) {
  ServiceDatabase database;
  std::string error;
  server::Connection db = server::OpenConnection(database.folder + "/data.db", false, error);
  ASSERT_TRUE(db) << error;
  for (const char* sql : {"select hex(zeroblob(400000000))", "select zeroblob(1000000000)",
                          "select hex(randomblob(20000000))"}) {
    int status = SQLITE_OK;
    const Cost cost = Measure([&] {
      server::Statement statement = server::Prepare(db.get(), sql, error);
      ASSERT_TRUE(statement) << sql << ": " << error;
      status = sqlite3_step(statement.get());
    });
    EXPECT_EQ(status, SQLITE_TOOBIG) << sql;
    Report(std::string("SQLite, ") + sql, cost);
    // The values on the way stay under the limit (the last one: 20 MB and
    // the start of its hex form).
    if (cost.peakGrowth >= 0) EXPECT_LT(cost.peakGrowth, 100 << 20) << sql;
  }
  // The largest value a reply carries still fits.
  server::Statement largest =
      server::Prepare(db.get(), "select length(zeroblob(32 * 1024 * 1024))", error);
  ASSERT_TRUE(largest) << error;
  ASSERT_EQ(sqlite3_step(largest.get()), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(largest.get(), 0), 32 << 20);
}

// Resumes the cluster however the test ends.
struct Frozen {
  Frozen() { frozen = pgtest::PgTestCluster::Shared().SignalServer(SIGSTOP); }
  ~Frozen() { Thaw(); }
  void Thaw() {
    if (frozen) pgtest::PgTestCluster::Shared().SignalServer(SIGCONT);
    frozen = false;
  }
  bool frozen = false;
};

TEST(FrozenDatabaseTest, ClientsGetAnErrorSoonAfterTheLimitAndBothHostsRecover) {
  constexpr auto kLimit = 2s;
  const auto owner = NewPgDatabase();
  ASSERT_TRUE(owner);
  std::unique_ptr<server::PgStore> stores[2] = {OpenPgStore(*owner, "client password", kLimit),
                                                OpenPgStore(*owner, "client password", kLimit)};
  ASSERT_TRUE(stores[0] && stores[1]);
  std::unique_ptr<server::DataServer> hosts[2];
  for (int host = 0; host < 2; ++host) {
    hosts[host] = std::make_unique<server::DataServer>(
        *stores[host], server::ServiceConfig{kKey, "UTF-8"}, server::ServerLimits{});
    std::string error;
    ASSERT_TRUE(hosts[host]->Listen("127.0.0.1", 0, error)) << error;
    hosts[host]->Start();
  }
  PosixSocketSystem sockets;
  FakeRemoteHost fake;
  // Logged in before the freeze: the logins' own reads are not what is timed.
  std::vector<std::unique_ptr<RemoteConnection>> clients;
  for (int host = 0; host < 2; ++host) {
    clients.push_back(std::make_unique<RemoteConnection>(sockets, fake, kKey));
    ASSERT_TRUE(
        clients.back()->Login("127.0.0.1", hosts[host]->Port(), u"client", u"client password"));
    ClientDataSet keys;
    ASSERT_TRUE(clients.back()->OpenQuery(u"select keyboardVal from Keyboard", keys));
    ASSERT_GT(keys.RecordCount(), 0u);
  }
  Frozen frozen;
  ASSERT_TRUE(frozen.frozen);
  for (int host = 0; host < 2; ++host) {
    const auto start = Clock::now();
    ClientDataSet keys;
    try {
      clients[host]->OpenQuery(u"select keyboardVal from Keyboard where id > 1", keys);
      ADD_FAILURE() << "host " << host << " answered from a frozen database";
    } catch (const RemoteError& error) {
      std::cout
          << "[ FIGURE   ] frozen database, host " << host << ": \"" << ToUtf8(error.Message())
          << "\" after "
          << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()
          << " ms (limit " << std::chrono::milliseconds(kLimit).count() << " ms)\n";
    }
    EXPECT_LE(Clock::now() - start, kLimit + 2s) << "host " << host;
  }
  frozen.Thaw();
  for (int host = 0; host < 2; ++host) {
    // New logins on the same hosts: the service was not restarted.
    EXPECT_TRUE(WaitUntil(
        [&] {
          try {
            RemoteConnection client(sockets, fake, kKey);
            ClientDataSet keys;
            return client.Login("127.0.0.1", hosts[host]->Port(), u"client", u"client password") &&
                   client.OpenQuery(u"select keyboardVal from Keyboard", keys) &&
                   keys.RecordCount() > 0;
          } catch (const RemoteError&) {
            return false;
          }
        },
        kOtherThreadDeadline))
        << "host " << host << " did not recover";
  }
}

}  // namespace
}  // namespace kv::remote_test
