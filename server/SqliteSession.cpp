/*
 * Runs one login's statements on its own SQLite connection. Open sets the connection's limits and
 * registers two callbacks that lead back into the session: the authorizer (Authorize) and the
 * progress handler (Overdue). Each public request goes through WithinTimeLimit, which sets the
 * deadline Overdue checks, and then through PrepareSingle, which applies AdmissionRefusal and
 * compiles exactly one statement under the authorizer. The internal_ flag is raised only inside
 * NextCounterValue. While it is up, the authorizer allows everything and the deadline stops
 * nothing, so the key-counter transaction on the private KeyCounters table can run.
 */
#include "SqliteSession.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "QueryPacket.h"
#include "StatementText.h"

namespace kv::server {
namespace {

// SQLite passes a table's name first for reads and changes, a function's
// name second for calls.
int AuthorizerCallback(void* session, int action, const char* first, const char* second,
                       const char*, const char*) {
  return static_cast<const SqliteSession*>(session)->Authorize(
      action, action == SQLITE_FUNCTION ? second : first);
}

// A nonzero return makes SQLite interrupt the running statement, so its step fails and the request
// gets an error.
int ProgressCallback(void* session) { return static_cast<SqliteSession*>(session)->Overdue(); }

// How many engine steps run between two looks at the clock: about a
// millisecond's work, so the clock costs nothing noticeable.
constexpr int kStepsBetweenClockReads = 10000;

// Compares byte by byte after lower-casing, so names of different lengths never match; "KEYBOARD"
// matches "Keyboard".
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// IsAllowedFunction compares against lower-case names, so "COUNT" is turned into "count" first.
std::string LowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// These are the only tables an account without ReadWrite rights may read.
bool IsKeyDataTable(std::string_view table) {
  return SameName(table, "Keyboard") || SameName(table, "SoftUpdate");
}

// Tables of the service's own and of the engine: no login reaches them.
bool IsPrivateTable(std::string_view table) {
  // substr(0, 7) of a shorter name is the whole name, so "sqlite" (6 bytes) fails the length
  // check, while "SQLITE_master" is caught.
  return SameName(table, "Accounts") || SameName(table, "KeyCounters") ||
         SameName(table.substr(0, 7), "sqlite_");
}

// An empty rest is blank too, since all_of over nothing is true.
bool IsBlankTail(std::string_view rest) {
  return std::all_of(rest.begin(), rest.end(), [](char c) {
    return c == ';' || std::isspace(static_cast<unsigned char>(c));
  });
}

StoreResult Failure(std::string error) {
  StoreResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

std::unique_ptr<SqliteSession> SqliteSession::Open(const std::string& path, const Account& account,
                                                   std::chrono::milliseconds timeLimit) {
  std::string error;
  // create is false, so the file must already exist (SqliteStore::Open creates it); on failure the
  // error text is dropped and the caller only sees null.
  Connection db = OpenConnection(path, false, error);
  if (!db) return nullptr;
  // Many sessions share one small database: a small page cache each.
  RunScript(db.get(), "PRAGMA cache_size=-256", error);
  // No files beside this one, no extensions, no schema a statement could
  // reach into.
  sqlite3_limit(db.get(), SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // The session is built on the heap before the callbacks are registered, because they receive its
  // address, which stays fixed for the unique_ptr's lifetime.
  std::unique_ptr<SqliteSession> session(new SqliteSession(std::move(db), account, timeLimit));
  sqlite3_set_authorizer(session->db_.get(), AuthorizerCallback, session.get());
  sqlite3_progress_handler(session->db_.get(), kStepsBetweenClockReads, ProgressCallback,
                           session.get());
  return session;
}

SqliteSession::SqliteSession(Connection db, Account account, std::chrono::milliseconds timeLimit)
    : db_(std::move(db)), account_(std::move(account)), timeLimit_(timeLimit) {}

// The session's own bookkeeping is never cut off: it holds a write
// transaction that must end.
bool SqliteSession::Overdue() {
  // Once set, overdue_ stays set until the next WithinTimeLimit clears it. Between requests the
  // deadline is time_point::max, so nothing is ever overdue then.
  if (!internal_ && Clock::now() > deadline_) overdue_ = true;
  return overdue_ && !internal_;
}

template <typename Request>
StoreResult SqliteSession::WithinTimeLimit(Request request) {
  overdue_ = false;
  deadline_ = Clock::now() + timeLimit_;
  StoreResult result = request();
  // The deadline goes back to max so that the next request starts from a clean state.
  deadline_ = Clock::time_point::max();
  // The text is replaced only when the request failed after the deadline passed; a request that
  // finished anyway keeps its result. For example, with a 10000 ms limit the text reads "...longer
  // than 10000 ms and was stopped".
  if (overdue_ && !result.ok) {
    result.error = "the statement ran longer than " + std::to_string(timeLimit_.count()) +
                   " ms and was stopped";
  }
  return result;
}

int SqliteSession::Authorize(int action, const char* object) const {
  if (internal_) return SQLITE_OK;
  const std::string_view name = object ? object : "";
  const bool readWrite = account_.rights == Rights::ReadWrite;
  switch (action) {
    case SQLITE_SELECT:
      return SQLITE_OK;
    case SQLITE_FUNCTION:
      return IsAllowedFunction(LowerName(name)) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_READ:
      if (IsPrivateTable(name)) return SQLITE_DENY;
      return readWrite || IsKeyDataTable(name) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      return readWrite && !IsPrivateTable(name) ? SQLITE_OK : SQLITE_DENY;
    default:
      return SQLITE_DENY;
  }
}

Statement SqliteSession::PrepareSingle(std::string_view sql, StatementUse use,
                                       StoreResult& result) {
  // Read as SQLite reads it first, so both stores refuse the same texts
  // with the same words; the authorizer then decides on what SQLite made
  // of it.
  if (!internal_) {
    // An empty text means the statement was admitted.
    result.error = AdmissionRefusal(sql, SqlDialect::Sqlite, use);
    if (!result.error.empty()) return Statement(nullptr);
  }
  std::string_view rest;
  // On failure Prepare leaves the engine's message in result.error and returns null, which the
  // callers pass on as is.
  Statement statement = Prepare(db_.get(), sql, result.error, &rest);
  if (statement && !IsBlankTail(rest)) {
    result.error = "only one statement per request";
    return Statement(nullptr);
  }
  return statement;
}

StoreResult SqliteSession::RunToEnd(sqlite3_stmt* statement) {
  int status = SQLITE_ROW;
  while (status == SQLITE_ROW) status = sqlite3_step(statement);
  if (status != SQLITE_DONE) return Failure(sqlite3_errmsg(db_.get()));
  StoreResult result;
  result.ok = true;
  result.value = sqlite3_changes(db_.get());
  return result;
}

StoreResult SqliteSession::Query(std::string_view sql) {
  return WithinTimeLimit([&] {
    StoreResult result;
    Statement statement = PrepareSingle(sql, StatementUse::Read, result);
    if (!statement) return result;
    // The engine's own check comes after the text check, so any statement that would write the
    // file is refused as a query.
    if (!sqlite3_stmt_readonly(statement.get())) return Failure("a query must only read");
    return PacketOfRows(db_.get(), statement.get());
  });
}

StoreResult SqliteSession::Execute(std::string_view sql) {
  return WithinTimeLimit([&] {
    StoreResult result;
    Statement statement = PrepareSingle(sql, StatementUse::Change, result);
    if (!statement) return result;
    return RunToEnd(statement.get());
  });
}

StoreResult SqliteSession::UpdateBlob(std::string_view sql, std::string_view blob) {
  return WithinTimeLimit([&] {
    StoreResult result;
    Statement statement = PrepareSingle(sql, StatementUse::Change, result);
    if (!statement) return result;
    // Index 0 means the statement has no parameter of that name. SQLITE_TRANSIENT makes SQLite
    // copy the blob, since the view need not outlive the call.
    const int parameter = sqlite3_bind_parameter_index(statement.get(), ":Pbob");
    if (parameter == 0) return Failure("the statement has no parameter :Pbob");
    sqlite3_bind_blob64(statement.get(), parameter, blob.data(), blob.size(), SQLITE_TRANSIENT);
    return RunToEnd(statement.get());
  });
}

StoreResult SqliteSession::NewKeyValue(std::string_view field, std::string_view table) {
  return WithinTimeLimit([&] { return NewKeyValueNow(field, table); });
}

StoreResult SqliteSession::NewKeyValueNow(std::string_view field, std::string_view table) {
  // Only letters, digits and "_" up to 64 bytes pass, so the names can be put between double
  // quotes below without ending the quoting.
  if (!IsIdentifier(field) || !IsIdentifier(table)) return Failure("not a field and table name");
  StoreResult result;
  // The largest key in use, read with the caller's rights.
  Statement largest = PrepareSingle(
      "SELECT MAX(\"" + std::string(field) + "\"), COUNT(*) FROM \"" + std::string(table) + "\"",
      StatementUse::Read, result);
  // The read goes through the authorizer with the caller's rights, so a table the account may not
  // read is refused here.
  if (!largest) return result;
  if (account_.rights != Rights::ReadWrite) return Failure("not authorized");
  // MAX over an empty table is NULL, which reads as 0 below, so the first value is at least 1.
  if (sqlite3_step(largest.get()) != SQLITE_ROW) return Failure(sqlite3_errmsg(db_.get()));
  const std::int64_t inUse = sqlite3_column_int64(largest.get(), 0);
  // The read statement is finalized before the write transaction starts, so no statement of this
  // connection is still running.
  largest.reset();
  // The counter is keyed "table.field", e.g. "Keyboard.id".
  const std::int64_t value =
      NextCounterValue(std::string(table) + "." + std::string(field), inUse, result);
  if (!result.error.empty()) return result;
  result.ok = true;
  result.value = static_cast<std::int32_t>(value);
  return result;
}

// Under a write lock: the counter's next value, but above every key in use,
// so that two sessions never get the same value.
std::int64_t SqliteSession::NextCounterValue(const std::string& counter, std::int64_t largest,
                                             StoreResult& result) {
  // internal_ lets the authorizer pass KeyCounters and keeps the deadline from stopping the
  // transaction.
  internal_ = true;
  std::string& error = result.error;
  std::int64_t value = 0;
  // IMMEDIATE takes the write lock at once, so the read-then-write of the counter in two sessions
  // cannot interleave; the connection's busy time-out makes the other session wait.
  if (RunScript(db_.get(), "BEGIN IMMEDIATE", error)) {
    auto read = Prepare(db_.get(), "SELECT next FROM KeyCounters WHERE name=?", error);
    if (read) {
      sqlite3_bind_text(read.get(), 1, counter.c_str(), -1, SQLITE_TRANSIENT);
      const std::int64_t stored =
          sqlite3_step(read.get()) == SQLITE_ROW ? sqlite3_column_int64(read.get(), 0) : 0;
      // Example: no stored row (0) and largest key 41 give 42 and store 43; a stored 50 with
      // largest 41 gives 50 and stores 51.
      value = std::max(stored, largest + 1);
      read.reset();
    }
    auto write =
        Prepare(db_.get(), "INSERT OR REPLACE INTO KeyCounters(name, next) VALUES (?,?)", error);
    if (write) {
      sqlite3_bind_text(write.get(), 1, counter.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(write.get(), 2, value + 1);
      if (sqlite3_step(write.get()) != SQLITE_DONE) error = sqlite3_errmsg(db_.get());
    }
    // Any error so far, from the read or the write, rolls the transaction back and leaves the
    // error in the result.
    RunScript(db_.get(), error.empty() ? "COMMIT" : "ROLLBACK", error);
  }
  internal_ = false;
  return value;
}

}  // namespace kv::server
