#pragma once
// The data behind the service, as one interface: a local SQLite file today,
// a shared database server backing several service hosts later. A session
// runs the statements of one logged-in connection with that user's rights;
// sessions run on their connection threads side by side.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kv::server {

enum class Rights : std::uint8_t {
  ReadKeyData,  // may only read the tables Keyboard and SoftUpdate
  ReadWrite,    // may read and change every data table, never the accounts
};

struct Account {
  std::string name;
  Rights rights = Rights::ReadKeyData;
};

// The outcome of a statement: the value (a data packet, a changed-row count,
// a new key value) or the error text for the client.
struct StoreResult {
  bool ok = false;
  std::string packet;
  std::int32_t value = 0;
  std::string error;
};

// The first row of SoftUpdate, as stored (UpdateRecord.h says which fields
// are enciphered).
struct UpdateRow {
  std::string softVer;
  std::string updateLog;
  std::string isUpdate;
  std::string downloadUrl;
};

class StoreSession {
 public:
  virtual ~StoreSession() = default;
  // A SELECT: its rows as a data packet.
  virtual StoreResult Query(std::string_view sql) = 0;
  // Any other single statement: the number of rows it changed.
  virtual StoreResult Execute(std::string_view sql) = 0;
  // A key value no row of the table holds and no earlier call gave.
  virtual StoreResult NewKeyValue(std::string_view field, std::string_view table) = 0;
  // A statement with the parameter :Pbob bound to `blob`.
  virtual StoreResult UpdateBlob(std::string_view sql, std::string_view blob) = 0;
};

class DataStore {
 public:
  virtual ~DataStore() = default;
  // The account when the name and password match a stored one.
  virtual std::optional<Account> Authenticate(std::string_view user, std::string_view password) = 0;
  virtual std::unique_ptr<StoreSession> OpenSession(const Account& account) = 0;
  // Adds or replaces an account (its password stored as a salted hash).
  virtual bool SetAccount(const Account& account, std::string_view password) = 0;
  // The update record, read and written by the service itself (not through
  // a session's rights). None when there is no row.
  virtual std::optional<UpdateRow> ReadUpdateRow() = 0;
  // Replaces the first row.
  virtual bool WriteUpdateRow(const UpdateRow& row) = 0;
  // Where others change the data too (other service hosts, the database's
  // own users): a number that differs after every committed change, read
  // after the call began; -1 when it cannot be read now. A store only this
  // service changes answers 0.
  virtual std::int64_t CommittedVersion() { return 0; }
};

}  // namespace kv::server
