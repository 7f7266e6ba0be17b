#include "SqliteHandles.h"

#include <mutex>

#include "core/wire/WireLimits.h"

namespace kv::server {
namespace {

// All the engine may hold at once, over every connection: past the soft
// limit it gives back cached pages; past the hard one an allocation fails
// and so does the statement asking for it (the others go on).
constexpr sqlite3_int64 kSoftHeapBytes = sqlite3_int64{256} << 20;
constexpr sqlite3_int64 kHardHeapBytes = sqlite3_int64{512} << 20;

void LimitHeapOnce() {
  static std::once_flag limited;
  std::call_once(limited, [] {
    sqlite3_soft_heap_limit64(kSoftHeapBytes);
    sqlite3_hard_heap_limit64(kHardHeapBytes);
  });
}

}  // namespace

Connection OpenConnection(const std::string& path, bool create, std::string& error) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  Connection db(nullptr);
  const int status = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  db.reset(raw);
  if (status != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(status);
    return Connection(nullptr);
  }
  LimitHeapOnce();
  // No string or blob grows past what one request or reply can carry: the
  // engine checks this inside a single step (zeroblob, printf's width,
  // replace, concatenation), where the progress handler never runs.
  sqlite3_limit(raw, SQLITE_LIMIT_LENGTH, wire::kMaxBlockBytes);
  sqlite3_busy_timeout(raw, 5000);
  sqlite3_extended_result_codes(raw, 0);
  return db;
}

Statement Prepare(sqlite3* db, std::string_view sql, std::string& error, std::string_view* rest) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  const int status = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
  Statement statement(raw);
  if (status != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return Statement(nullptr);
  }
  if (!raw) {
    error = "empty statement";
    return Statement(nullptr);
  }
  if (rest) *rest = sql.substr(static_cast<std::size_t>(tail - sql.data()));
  return statement;
}

bool RunScript(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : "statement failed";
  sqlite3_free(message);
  return false;
}

}  // namespace kv::server
