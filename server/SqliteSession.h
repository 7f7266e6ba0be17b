#pragma once
// One connection's statements on its own SQLite connection. The authorizer
// decides per table and action from the account's rights; the session's own
// bookkeeping (key counters) runs with the authorizer stood aside.
#include <memory>
#include <string>

#include "DataStore.h"
#include "SqliteHandles.h"

namespace kv::server {

class SqliteSession : public StoreSession {
 public:
  static std::unique_ptr<SqliteSession> Open(const std::string& path, const Account& account);

  StoreResult Query(std::string_view sql) override;
  StoreResult Execute(std::string_view sql) override;
  StoreResult NewKeyValue(std::string_view field, std::string_view table) override;
  StoreResult UpdateBlob(std::string_view sql, std::string_view blob) override;

  // The authorizer's decision for one action (SQLite's codes).
  int Authorize(int action, const char* table) const;

 private:
  SqliteSession(Connection db, Account account);
  // The single statement of `sql`; trailing text other than blanks and ";"
  // refuses it, so one request never runs two statements.
  Statement PrepareSingle(std::string_view sql, StoreResult& result);
  StoreResult RunToEnd(sqlite3_stmt* statement);
  std::int64_t NextCounterValue(const std::string& counter, std::int64_t largest,
                                StoreResult& result);

  Connection db_;
  Account account_;
  bool internal_ = false;
};

}  // namespace kv::server
