#pragma once
// Owning handles for libpq connections and results, the connection
// parameters as keyword/value pairs, and one statement run within bounds:
// past its deadline the statement is cancelled (the cancel has a deadline of
// its own), and a server that answers neither marks the connection lost; a
// reply larger than the wire can carry, or a result the service never asks
// for (a copy, a notification), ends the statement and the connection.
#include <libpq-fe.h>

#include <chrono>
#include <cstdint>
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

// What a reply may bring in before it is cut off: three times the largest
// row data a packet carries, since the database's text forms are wider than
// the packet's (bytea in hex doubles, a bigint takes up to 20 digits for the
// packet's 8 bytes).
inline constexpr std::int64_t kMaxReplyReceivedBytes = std::int64_t{96} << 20;

// The error texts of the bounds, as clients see them.
inline constexpr char kUnexpectedResult[] =
    "the database gave a result the service does not handle";
inline constexpr char kResultTooLarge[] = "the result is too large";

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
  // The most bytes the statement's reply may bring in from the database.
  std::int64_t receiveLimit = kMaxReplyReceivedBytes;
};

PgOutcome RunPg(PGconn* connection, const PgStatement& statement,
                std::chrono::milliseconds timeLimit);

}  // namespace kv::server
