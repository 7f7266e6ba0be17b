#pragma once
// One connection's statements on a PostgreSQL store. The session borrows a
// connection of its rights' pools for each statement: those connections log
// in as a database role that holds exactly the account's grants, so the
// database itself refuses what the rights do not allow. Queries run on
// connections whose transactions are read-only, each statement through the
// extended protocol, which takes exactly one. Before that, only the
// statement kinds a client may send at all get through (the same ones the
// SQLite store's authorizer admits), one statement per request.
#include <chrono>
#include <memory>

#include "DataStore.h"
#include "PgPool.h"

namespace kv::server {

class PgSession : public StoreSession {
 public:
  // `reads` runs queries (read-only transactions), `writes` the changes;
  // `owner` runs the session's own bookkeeping (key counters).
  PgSession(PgPool& reads, PgPool& writes, PgPool& owner, Account account,
            std::chrono::milliseconds timeLimit);

  StoreResult Query(std::string_view sql) override;
  StoreResult Execute(std::string_view sql) override;
  StoreResult NewKeyValue(std::string_view field, std::string_view table) override;
  StoreResult UpdateBlob(std::string_view sql, std::string_view blob) override;

 private:
  StoreResult Run(PgPool& pool, const PgStatement& statement);

  PgPool& reads_;
  PgPool& writes_;
  PgPool& owner_;
  Account account_;
  std::chrono::milliseconds timeLimit_;
};

}  // namespace kv::server
