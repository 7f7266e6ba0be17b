// The connection's write-back handlers: a posted record becomes an UPDATE or
// an INSERT, a deleted one a DELETE, on the table named by the SELECT that
// filled the dataset.
#include "core/remote/RemoteConnection.h"
#include "core/remote/RemoteTexts.h"
#include "core/remote/WriteBackStatements.h"

namespace kv {

// A dataset with no recorded SELECT gets whatever FindWriteBackTable returns for no text. A
// recorded SELECT is parsed for its table, but if the dataset has no fields the Chinese bad-SELECT
// text is set as the refusal even when a table was found.
WriteBackTable RemoteConnection::TableFor(const ClientDataSet& data) const {
  const auto recorded = selectTexts_.find(data.Identity());
  if (recorded == selectTexts_.end()) return FindWriteBackTable(std::nullopt);
  WriteBackTable found = FindWriteBackTable(recorded->second);
  if (found.refusal.empty() && data.Fields().empty())
    found.refusal = remote_texts::kBadSelect.chinese;
  return found;
}

// Returns false so that a handler can return it directly, which vetoes the post or delete after
// the refusal is shown in the interface language.
bool RemoteConnection::ShowRefusal(const Text& refusal) {
  clientHost_.ShowInformation(remote_texts::RemoteFailureText(refusal, lookup_));
  return false;
}

bool RemoteConnection::WriteBackPost(ClientDataSet& data) {
  const WriteBackTable found = TableFor(data);
  if (!found.refusal.empty()) return ShowRefusal(found.refusal);
  WriteBackStatement statement;
  // Field 0 is taken as the key. On insert, the server's NewId value fills it before the INSERT is
  // built. A read-only key is made writable, and keyColumnIncluded_ stays set for every later
  // insert on this connection.
  if (data.GetState() == ClientDataSet::State::Insert) {
    if (data.Fields()[0].readOnly) {
      keyColumnIncluded_ = true;
      data.SetFieldReadOnly(0, false);
    }
    data.SetValue(0, std::int64_t{NewId(data.Fields()[0].name, found.table)});
    statement = BuildInsertStatement(data, found.table, keyColumnIncluded_);
  } else {
    statement = BuildUpdateStatement(data, found.table);
  }
  // ExecSQL throws RemoteError on failure, so the blob is then not sent and the exception reaches
  // whoever posted.
  ExecSQL(statement.sql);
  // The blob goes as a separate request, addressed by the key value in field 0.
  if (statement.blobField) {
    SendBlobUpdate(BuildBlobStatement(found.table, data.Fields()[*statement.blobField].name,
                                      data.Fields()[0].name, FieldInteger(data.Value(0))),
                   statement.packedBlob);
  }
  return true;
}

bool RemoteConnection::WriteBackDelete(ClientDataSet& data) {
  const WriteBackTable found = TableFor(data);
  if (!found.refusal.empty()) return ShowRefusal(found.refusal);
  ExecSQL(BuildDeleteStatement(data, found.table));
  return true;
}

}  // namespace kv
