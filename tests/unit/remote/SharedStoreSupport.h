#pragma once
// Both stores for the service's tests: a SQLite file in a temporary folder
// and a PostgreSQL store on a new database of the process's throwaway
// cluster (stopped and removed when the tests end, failing or not).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "PgStore.h"
#include "PgTarget.h"
#include "PgTestCluster.h"
#include "SqliteStore.h"

namespace kv::remote_test {

// Stops the shared cluster after the last test, also after failures.
class PgClusterEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { pgtest::PgTestCluster::StopShared(); }
};

inline const bool kClusterStopsAtTheEnd =
    (::testing::AddGlobalTestEnvironment(new PgClusterEnvironment), true);

// A new database's owner login; a cluster that cannot start fails the test.
inline std::optional<server::PgParameters> NewPgDatabase() {
  auto& cluster = pgtest::PgTestCluster::Shared();
  std::string error;
  const std::string target = cluster.NewDatabase(error);
  EXPECT_FALSE(target.empty()) << "the PostgreSQL test cluster: " << error;
  if (target.empty()) return std::nullopt;
  auto parameters = server::ParsePgTarget(target, error);
  EXPECT_TRUE(parameters) << error;
  return parameters;
}

inline std::unique_ptr<server::PgStore> OpenPgStore(
    const server::PgParameters& owner, std::string_view clientPassword,
    std::chrono::milliseconds statementLimit = std::chrono::seconds(5)) {
  std::string error;
  auto store = server::PgStore::Open(server::PgStoreOptions{owner, 4, statementLimit},
                                     clientPassword, {}, error);
  EXPECT_TRUE(store) << error;
  return store;
}

// The database's name in a login.
inline std::string DatabaseOf(const server::PgParameters& owner) {
  for (const auto& [name, value] : owner) {
    if (name == "dbname") return value;
  }
  return {};
}

}  // namespace kv::remote_test
