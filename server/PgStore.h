#pragma once
// The data store on a PostgreSQL database that several service hosts share.
// The operator's login (the connection string's user) owns the schema: the
// first start creates it under a lock (so two hosts starting together create
// it once), seeds the same rows as the SQLite store and creates one database
// role per kind of rights, with a generated password kept in a table only
// the owner reads. Sessions run their statements on pooled connections
// logged in as those roles, which may read and change rows and nothing
// else: no temporary tables, nothing in any schema, no settings of their
// own that outlast a request.
//
// Replies may be cached by every host: each committed change of a data
// table raises a version number in the same transaction, and a host reads
// that number (one read shared by the requests waiting for it) before it
// trusts its cache.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "DataStore.h"
#include "PgPool.h"

namespace kv::server {

struct PgStoreOptions {
  PgParameters owner;  // the operator's login
  int poolSize = 8;    // connections per kind of login
  std::chrono::milliseconds statementLimit{5000};
};

class PgStore : public DataStore {
 public:
  // None with `error` set when the database cannot be reached or set up.
  static std::unique_ptr<PgStore> Open(const PgStoreOptions& options,
                                       std::string_view clientPassword, const UpdateRow& seedUpdate,
                                       std::string& error);

  std::optional<Account> Authenticate(std::string_view user, std::string_view password) override;
  std::unique_ptr<StoreSession> OpenSession(const Account& account) override;
  bool SetAccount(const Account& account, std::string_view password) override;
  std::optional<UpdateRow> ReadUpdateRow() override;
  bool WriteUpdateRow(const UpdateRow& row) override;
  std::int64_t CommittedVersion() override;

 private:
  explicit PgStore(const PgStoreOptions& options);
  bool SetUp(std::string_view clientPassword, const UpdateRow& seedUpdate, std::string& error);
  std::int64_t ReadVersion();

  const PgStoreOptions options_;
  PgPool owner_;
  std::unique_ptr<PgPool> reader_;
  std::unique_ptr<PgPool> writer_;
  // The write role's queries, in read-only transactions.
  std::unique_ptr<PgPool> writerReads_;

  // Requests that want the version wait for one read that began after
  // they did, and share it.
  std::mutex versionLock_;
  std::condition_variable versionRead_;
  std::uint64_t readsStarted_ = 0;
  std::uint64_t readsFinished_ = 0;
  bool reading_ = false;
  std::int64_t lastVersion_ = -1;
};

}  // namespace kv::server
