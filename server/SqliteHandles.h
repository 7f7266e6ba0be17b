#pragma once
// Owning handles for SQLite connections and statements, and the one-shot
// helpers the store uses for its own statements.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace kv::server {

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Opens the file read-write (creating it when `create`), with a busy time-out
// so that connections of other threads wait for each other's writes.
Connection OpenConnection(const std::string& path, bool create, std::string& error);

// One statement; `rest` gets what follows it in `sql`. None with `error` set
// when it does not compile (or the authorizer refused it).
Statement Prepare(sqlite3* db, std::string_view sql, std::string& error,
                  std::string_view* rest = nullptr);

// Statements of the store's own, run to the end; false with `error` set.
bool RunScript(sqlite3* db, const char* sql, std::string& error);

}  // namespace kv::server
