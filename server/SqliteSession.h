#pragma once
// One connection's statements on its own SQLite connection. The authorizer
// decides per table and action from the account's rights; the session's own
// bookkeeping (key counters) runs with the authorizer stood aside. Every
// request's statements are stopped once they ran longer than the time limit.
#include <chrono>
#include <memory>
#include <string>

#include "DataStore.h"
#include "SqliteHandles.h"
#include "StatementText.h"

namespace kv::server {

class SqliteSession : public StoreSession {
 public:
  static std::unique_ptr<SqliteSession> Open(const std::string& path, const Account& account,
                                             std::chrono::milliseconds timeLimit);

  StoreResult Query(std::string_view sql) override;
  StoreResult Execute(std::string_view sql) override;
  StoreResult NewKeyValue(std::string_view field, std::string_view table) override;
  StoreResult UpdateBlob(std::string_view sql, std::string_view blob) override;

  // The authorizer's decision for one action (SQLite's codes) on a table,
  // or for a call, a function (the allow-list both stores share).
  int Authorize(int action, const char* object) const;
  // Called by the engine as a statement runs: true stops it.
  bool Overdue();

 private:
  using Clock = std::chrono::steady_clock;

  SqliteSession(Connection db, Account account, std::chrono::milliseconds timeLimit);
  // Runs one request within the time limit; past it, the error says so.
  template <typename Request>
  StoreResult WithinTimeLimit(Request request);
  // The single statement of `sql`; trailing text other than blanks and ";"
  // refuses it, so one request never runs two statements.
  Statement PrepareSingle(std::string_view sql, StatementUse use, StoreResult& result);
  StoreResult RunToEnd(sqlite3_stmt* statement);
  StoreResult NewKeyValueNow(std::string_view field, std::string_view table);
  std::int64_t NextCounterValue(const std::string& counter, std::int64_t largest,
                                StoreResult& result);

  Connection db_;
  Account account_;
  bool internal_ = false;
  const std::chrono::milliseconds timeLimit_;
  Clock::time_point deadline_ = Clock::time_point::max();
  bool overdue_ = false;
};

}  // namespace kv::server
