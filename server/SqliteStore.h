#pragma once
// The data store on one SQLite file. The first start creates the tables
// (Keyboard with its key rows, SoftUpdate with its one row, the accounts) and the
// client account. Each session has its own connection, whose authorizer lets
// through only what the session's rights allow: the engine refuses anything
// else while compiling the statement, whatever its text looks like.
#include <chrono>
#include <mutex>
#include <string>

#include "DataStore.h"
#include "SqliteHandles.h"

namespace kv::server {

class SqliteStore : public DataStore {
 public:
  // None with `error` set when the file cannot be opened or set up.
  // A new file gets `seedUpdate` as its update record.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string_view clientPassword,
                                           const UpdateRow& seedUpdate, std::string& error);

  std::optional<Account> Authenticate(std::string_view user, std::string_view password) override;
  std::unique_ptr<StoreSession> OpenSession(const Account& account) override;
  bool SetAccount(const Account& account, std::string_view password) override;
  std::optional<UpdateRow> ReadUpdateRow() override;
  bool WriteUpdateRow(const UpdateRow& row) override;
  // Sessions opened from now on stop a request's statements after `limit`.
  void LimitStatementTime(std::chrono::milliseconds limit) { statementTime_ = limit; }

 private:
  SqliteStore(std::string path, Connection admin);
  bool CreateAndSeed(std::string_view clientPassword, const UpdateRow& seedUpdate,
                     std::string& error);

  std::string path_;
  std::mutex adminLock_;
  Connection admin_;
  std::chrono::milliseconds statementTime_ = std::chrono::seconds(10);
};

}  // namespace kv::server
