#include "SqliteStore.h"

#include "AccountCheck.h"
#include "KeyboardSeed.h"
#include "PasswordHash.h"
#include "SqliteSession.h"

namespace kv::server {
namespace {

// journal_mode is set before BEGIN because SQLite cannot switch to WAL inside a transaction. With
// WAL, readers on session connections can go on while another connection writes.
constexpr const char* kSchema = R"sql(
PRAGMA journal_mode=WAL;
BEGIN;
CREATE TABLE IF NOT EXISTS Keyboard(id INTEGER PRIMARY KEY, keyboardVal TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS SoftUpdate(id INTEGER PRIMARY KEY, SoftVer TEXT, UpdateLog TEXT,
                                      IsUpdate TEXT, DownloadUrl TEXT);
CREATE TABLE IF NOT EXISTS Accounts(name TEXT PRIMARY KEY, passwordHash TEXT NOT NULL,
                                    rights TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS KeyCounters(name TEXT PRIMARY KEY, next INTEGER NOT NULL);
COMMIT;
)sql";

bool InsertKeyboardRows(sqlite3* db, std::string& error) {
  // One compiled insert is reused for every row, rebound and reset after each step.
  auto insert = Prepare(db, "INSERT INTO Keyboard(keyboardVal) VALUES (?)", error);
  if (!insert) return false;
  for (const std::string& row : KeyboardSeedRows()) {
    sqlite3_bind_text(insert.get(), 1, row.c_str(), static_cast<int>(row.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
      error = sqlite3_errmsg(db);
      return false;
    }
    sqlite3_reset(insert.get());
  }
  return true;
}

// A NULL column gives an empty string. The byte count is taken from SQLite, so text holding zero
// bytes is kept whole.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path,
                                               std::string_view clientPassword,
                                               const UpdateRow& seedUpdate, std::string& error) {
  Connection admin = OpenConnection(path, true, error);
  if (!admin) return nullptr;
  // The store exists before seeding because seeding goes through its own WriteUpdateRow and
  // SetAccount on admin_.
  std::unique_ptr<SqliteStore> store(new SqliteStore(path, std::move(admin)));
  if (!store->CreateAndSeed(clientPassword, seedUpdate, error)) return nullptr;
  return store;
}

SqliteStore::SqliteStore(std::string path, Connection admin)
    : path_(std::move(path)), admin_(std::move(admin)) {}

// The schema's version is 0 only in a new file: then the tables, the key rows,
// the update record and the client account are created in one go.
bool SqliteStore::CreateAndSeed(std::string_view clientPassword, const UpdateRow& seedUpdate,
                                std::string& error) {
  auto version = Prepare(admin_.get(), "PRAGMA user_version", error);
  if (!version || sqlite3_step(version.get()) != SQLITE_ROW) return false;
  // Any nonzero version means set-up already finished; the file is then left as it is.
  if (sqlite3_column_int(version.get(), 0) != 0) return true;
  version.reset();
  if (!RunScript(admin_.get(), kSchema, error)) return false;
  if (!InsertKeyboardRows(admin_.get(), error)) return false;
  if (!WriteUpdateRow(seedUpdate)) {
    error = "the update record could not be stored";
    return false;
  }
  // ReadKeyData is the right that SqliteSession's authorizer limits to reading Keyboard and
  // SoftUpdate.
  if (!SetAccount(Account{"client", Rights::ReadKeyData}, clientPassword)) {
    error = "the client account could not be stored";
    return false;
  }
  // The version is set last, so a set-up that stopped earlier leaves 0 and the next start seeds
  // again.
  return RunScript(admin_.get(), "PRAGMA user_version=1", error);
}

std::optional<Account> SqliteStore::Authenticate(std::string_view user, std::string_view password) {
  std::string hash;
  std::string rights;
  {
    // The lock covers only the lookup; `find` is finalized at the closing brace, before the
    // password check.
    std::lock_guard<std::mutex> hold(adminLock_);
    std::string error;
    auto find =
        Prepare(admin_.get(), "SELECT passwordHash, rights FROM Accounts WHERE name=?", error);
    if (!find) return std::nullopt;
    sqlite3_bind_text(find.get(), 1, user.data(), static_cast<int>(user.size()), SQLITE_TRANSIENT);
    // An unknown name returns none without any hash being checked.
    if (sqlite3_step(find.get()) != SQLITE_ROW) return std::nullopt;
    hash = ColumnText(find.get(), 0);
    rights = ColumnText(find.get(), 1);
  }
  // The hash is slow on purpose: compared outside the lock.
  return CheckPassword(user, password, hash, rights);
}

bool SqliteStore::SetAccount(const Account& account, std::string_view password) {
  // Hashing happens before the lock is taken; an empty hash counts as failure.
  const std::string hash = HashPassword(password);
  if (hash.empty()) return false;
  std::lock_guard<std::mutex> hold(adminLock_);
  std::string error;
  // OR REPLACE gives an existing name a new hash and new rights.
  auto store =
      Prepare(admin_.get(),
              "INSERT OR REPLACE INTO Accounts(name, passwordHash, rights) VALUES (?,?,?)", error);
  if (!store) return false;
  sqlite3_bind_text(store.get(), 1, account.name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(store.get(), 2, hash.c_str(), -1, SQLITE_TRANSIENT);
  // SQLITE_STATIC means SQLite does not copy this text, so it relies on RightsText's text
  // outliving the statement.
  sqlite3_bind_text(store.get(), 3, RightsText(account.rights), -1, SQLITE_STATIC);
  return sqlite3_step(store.get()) == SQLITE_DONE;
}

std::optional<UpdateRow> SqliteStore::ReadUpdateRow() {
  std::lock_guard<std::mutex> hold(adminLock_);
  std::string error;
  auto read = Prepare(admin_.get(),
                      "SELECT SoftVer, UpdateLog, IsUpdate, DownloadUrl FROM SoftUpdate"
                      " ORDER BY id LIMIT 1",
                      error);
  // An empty table, or a statement that fails to compile, gives none.
  if (!read || sqlite3_step(read.get()) != SQLITE_ROW) return std::nullopt;
  return UpdateRow{ColumnText(read.get(), 0), ColumnText(read.get(), 1), ColumnText(read.get(), 2),
                   ColumnText(read.get(), 3)};
}

// The row the clients read first ("select * from SoftUpdate" without an
// order comes in key order): the smallest id, or 1 in an empty table.
bool SqliteStore::WriteUpdateRow(const UpdateRow& row) {
  std::lock_guard<std::mutex> hold(adminLock_);
  std::string error;
  // COALESCE(MIN(id), 1) picks the row to replace. With ids 3 and 7 present, row 3 is replaced; in
  // an empty table, row 1 is inserted.
  auto write = Prepare(admin_.get(),
                       "INSERT OR REPLACE INTO SoftUpdate(id, SoftVer, UpdateLog, IsUpdate,"
                       " DownloadUrl) VALUES ((SELECT COALESCE(MIN(id), 1) FROM SoftUpdate),"
                       " ?, ?, ?, ?)",
                       error);
  if (!write) return false;
  int index = 0;
  // Parameters 1 to 4 are bound in the column order of the insert.
  for (const std::string* field : {&row.softVer, &row.updateLog, &row.isUpdate, &row.downloadUrl}) {
    sqlite3_bind_text(write.get(), ++index, field->c_str(), static_cast<int>(field->size()),
                      SQLITE_TRANSIENT);
  }
  return sqlite3_step(write.get()) == SQLITE_DONE;
}

std::unique_ptr<StoreSession> SqliteStore::OpenSession(const Account& account) {
  // The time limit is read now, so a later LimitStatementTime affects only sessions opened after
  // it.
  return SqliteSession::Open(path_, account, statementTime_);
}

}  // namespace kv::server
