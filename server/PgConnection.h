#pragma once
// Owning handles for libpq connections and results, the connection
// parameters as keyword/value pairs, and one statement run against a
// deadline: past it the statement is cancelled, and a server that does not
// answer the cancel either marks the connection lost.
#include <libpq-fe.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::server {

struct PgConnectionCloser {
  void operator()(PGconn* connection) const { PQfinish(connection); }
};
struct PgResultClearer {
  void operator()(PGresult* result) const { PQclear(result); }
};
using PgConnection = std::unique_ptr<PGconn, PgConnectionCloser>;
using PgResult = std::unique_ptr<PGresult, PgResultClearer>;

// libpq's keywords and values ("host", "port", "dbname", "user", ...).
using PgParameters = std::vector<std::pair<std::string, std::string>>;

// The same parameters with `keyword` set to `value` (added when missing).
PgParameters WithParameter(PgParameters parameters, const std::string& keyword,
                           const std::string& value);

// A new connection, or none with `error` set (without the password).
PgConnection ConnectPg(const PgParameters& parameters, std::string& error);

struct PgOutcome {
  bool ok = false;
  std::string error;
  // False after a lost connection or a cancel (which could otherwise reach
  // the connection's next statement): the connection is closed.
  bool reusable = true;
  std::int64_t changedRows = 0;
};

// One statement with its parameters (text, or binary where flagged). Rows
// arrive one at a time through `onRow` (single-row mode), so a large result
// never sits whole in memory; `onRow` returning false stops the statement
// with `stopText` as the error. Without `onRow` rows are dropped.
struct PgStatement {
  std::string_view sql;
  std::vector<std::string_view> values{};
  std::vector<bool> binary{};
  std::function<bool(const PGresult& row)> onRow{};
  // Called once with the first result that describes the columns (also
  // when there are no rows).
  std::function<void(const PGresult& description)> onColumns{};
  std::string stopText{};
};

PgOutcome RunPg(PGconn* connection, const PgStatement& statement,
                std::chrono::milliseconds timeLimit);

}  // namespace kv::server
