#include "PgSession.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "PgPacket.h"
#include "StatementText.h"

namespace kv::server {
namespace {

StoreResult Failure(std::string error) {
  StoreResult result;
  result.error = std::move(error);
  return result;
}

bool OneOf(const std::string& word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// A query only reads: a WITH may not carry a change of its own.
bool OnlyReads(std::string_view sql) {
  const std::string first = LeadingKeyword(sql);
  if (OneOf(first, {"select", "values"})) return true;
  return first == "with" && !HasWord(sql, "insert") && !HasWord(sql, "update") &&
         !HasWord(sql, "delete") && !HasWord(sql, "merge");
}

// What lies beyond the data tables: the catalogs (every login may read
// them in PostgreSQL; a SQLite login reads no schema) and set_config, which
// would change the pooled connection's settings for whoever borrows it
// next. Searched in the whole text, quoted names included.
bool ReachesBeyondTheData(std::string_view sql) {
  std::string lower(sql);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"pg_", "information_schema", "set_config"}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

// What a client may send at all: reading and changing rows. Everything
// else (schema changes, settings, transactions, roles, copies, calls) is
// refused before it reaches the database.
bool IsRowStatement(std::string_view sql) {
  return OneOf(LeadingKeyword(sql), {"select", "insert", "update", "delete", "with", "values"}) &&
         !ReachesBeyondTheData(sql);
}

constexpr char kNotAuthorized[] = "not authorized";

}  // namespace

PgSession::PgSession(PgPool& pool, PgPool& owner, Account account,
                     std::chrono::milliseconds timeLimit)
    : pool_(pool), owner_(owner), account_(std::move(account)), timeLimit_(timeLimit) {}

StoreResult PgSession::Run(const PgStatement& statement) {
  std::string error;
  PgPool::Lease connection = pool_.Acquire(error);
  if (!connection) return Failure(error);
  const PgOutcome outcome = connection.Run(statement, timeLimit_);
  if (!outcome.ok) return Failure(outcome.error);
  StoreResult result;
  result.ok = true;
  result.value = static_cast<std::int32_t>(outcome.changedRows);
  return result;
}

StoreResult PgSession::Query(std::string_view sql) {
  if (!IsRowStatement(sql)) return Failure(kNotAuthorized);
  if (!OnlyReads(sql)) return Failure("a query must only read");
  PgPacketBuilder packet;
  PgStatement statement{sql};
  statement.onColumns = [&packet](const PGresult& description) {
    packet.DefineFields(description);
  };
  statement.onRow = [&packet](const PGresult& row) { return packet.AddRow(row); };
  statement.stopText = kResultTooLarge;
  StoreResult result = Run(statement);
  if (result.ok) result.packet = packet.Encode();
  return result;
}

StoreResult PgSession::Execute(std::string_view sql) {
  if (!IsRowStatement(sql)) return Failure(kNotAuthorized);
  return Run(PgStatement{sql});
}

StoreResult PgSession::UpdateBlob(std::string_view sql, std::string_view blob) {
  if (!IsRowStatement(sql)) return Failure(kNotAuthorized);
  bool found = false;
  const std::string numbered = ReplaceParameter(sql, ":Pbob", "$1::bytea", found);
  if (!found) return Failure("the statement has no parameter :Pbob");
  PgStatement statement{numbered, {blob}, {true}};
  return Run(statement);
}

// The largest key in use is read with the caller's rights; the counter,
// kept above it, is the service's own, so two sessions on any host never
// get the same value.
StoreResult PgSession::NewKeyValue(std::string_view field, std::string_view table) {
  if (!IsIdentifier(field) || !IsIdentifier(table)) return Failure("not a field and table name");
  if (account_.rights != Rights::ReadWrite) return Failure(kNotAuthorized);
  std::string error;
  PgPool::Lease connection = pool_.Acquire(error);
  if (!connection) return Failure(error);
  const std::string largestSql =
      "SELECT COALESCE(MAX(" + std::string(field) + "), 0)::bigint FROM " + std::string(table);
  const auto largest = connection.ReadValue(PgStatement{largestSql}, timeLimit_, error);
  if (!largest) return Failure(error);
  PgPool::Lease counters = owner_.Acquire(error);
  if (!counters) return Failure(error);
  const std::string name = std::string(table) + "." + std::string(field);
  const auto value = counters.ReadValue(
      PgStatement{"INSERT INTO KeyCounters(name, next) VALUES ($1, $2::bigint + 2)"
                  " ON CONFLICT (name) DO UPDATE"
                  " SET next = GREATEST(KeyCounters.next, $2::bigint + 1) + 1"
                  " RETURNING next - 1",
                  {name, *largest}},
      timeLimit_, error);
  if (!value) return Failure(error);
  StoreResult result;
  result.ok = true;
  result.value = static_cast<std::int32_t>(std::stoll(*value));
  return result;
}

}  // namespace kv::server
