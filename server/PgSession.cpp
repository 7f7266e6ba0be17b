#include "PgSession.h"

#include "PgPacket.h"
#include "StatementText.h"

namespace kv::server {
namespace {

StoreResult Failure(std::string error) {
  StoreResult result;
  result.error = std::move(error);
  return result;
}

// The SQL a client sent, refused unless it is one statement of a kind it
// may send at all: reading and changing rows, with the allowed functions.
// Everything else (schema changes, settings, transactions, roles, copies,
// locks, listeners, the catalogs) never reaches the database.
std::string Refusal(std::string_view sql, StatementUse use) {
  return AdmissionRefusal(sql, SqlDialect::Postgres, use);
}

}  // namespace

PgSession::PgSession(PgPool& reads, PgPool& writes, PgPool& owner, Account account,
                     std::chrono::milliseconds timeLimit)
    : reads_(reads),
      writes_(writes),
      owner_(owner),
      account_(std::move(account)),
      timeLimit_(timeLimit) {}

StoreResult PgSession::Run(PgPool& pool, const PgStatement& statement) {
  std::string error;
  PgPool::Lease connection = pool.Acquire(error);
  if (!connection) return Failure(error);
  const PgOutcome outcome = connection.Run(statement, timeLimit_);
  if (!outcome.ok) return Failure(outcome.error);
  StoreResult result;
  result.ok = true;
  result.value = static_cast<std::int32_t>(outcome.changedRows);
  return result;
}

StoreResult PgSession::Query(std::string_view sql) {
  if (std::string refused = Refusal(sql, StatementUse::Read); !refused.empty()) {
    return Failure(std::move(refused));
  }
  PgPacketBuilder packet;
  PgStatement statement{sql};
  statement.onColumns = [&packet](const PGresult& description) {
    packet.DefineFields(description);
  };
  statement.onRow = [&packet](const PGresult& row) { return packet.AddRow(row); };
  statement.stopText = kResultTooLarge;
  // On a connection whose transactions are read-only: whatever the text
  // turned out to be, the database itself refuses to change anything.
  StoreResult result = Run(reads_, statement);
  if (result.ok) result.packet = packet.Encode();
  return result;
}

StoreResult PgSession::Execute(std::string_view sql) {
  if (std::string refused = Refusal(sql, StatementUse::Change); !refused.empty()) {
    return Failure(std::move(refused));
  }
  return Run(writes_, PgStatement{sql});
}

StoreResult PgSession::UpdateBlob(std::string_view sql, std::string_view blob) {
  if (std::string refused = Refusal(sql, StatementUse::Change); !refused.empty()) {
    return Failure(std::move(refused));
  }
  bool found = false;
  const std::string numbered =
      ReplaceParameter(sql, SqlDialect::Postgres, ":Pbob", "$1::bytea", found);
  if (!found) return Failure("the statement has no parameter :Pbob");
  PgStatement statement{numbered, {blob}, {true}};
  return Run(writes_, statement);
}

// The largest key in use is read with the caller's rights; the counter,
// kept above it, is the service's own, so two sessions on any host never
// get the same value.
StoreResult PgSession::NewKeyValue(std::string_view field, std::string_view table) {
  if (!IsIdentifier(field) || !IsIdentifier(table)) return Failure("not a field and table name");
  if (account_.rights != Rights::ReadWrite) return Failure(kNotAuthorized);
  const std::string largestSql =
      "SELECT COALESCE(MAX(" + std::string(field) + "), 0)::bigint FROM " + std::string(table);
  if (std::string refused = Refusal(largestSql, StatementUse::Read); !refused.empty()) {
    return Failure(std::move(refused));
  }
  std::string error;
  PgPool::Lease connection = reads_.Acquire(error);
  if (!connection) return Failure(error);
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
