// TRmoClient's write-back handlers: a posted record becomes an UPDATE or an
// INSERT, a deleted one a DELETE, on the table named by the SELECT that
// filled the dataset.
#include "wire/PackedBlock.h"
#include "remote/RemoteTexts.h"
#include "remote/RmoClient.h"
#include "remote/WriteBackStatements.h"

namespace kv {

// SELECT texts are kept under the dataset's identity in decimal. A table found for a dataset with
// no fields is still refused, because the handlers use field 0 as the key.
WriteBackTable TRmoClient::TableFor(const ClientDataSet& data) const {
  const auto recorded = SelectTexts.find(std::to_string(data.Identity()));
  if (recorded == SelectTexts.end()) return FindWriteBackTable(std::nullopt);
  WriteBackTable found = FindWriteBackTable(recorded->second.SelectText);
  if (found.refusal.empty() && data.Fields().empty())
    found.refusal = remote_texts::kBadSelect.chinese;
  return found;
}

// Returns false so that a refused post or delete reports failure to its caller.
bool TRmoClient::ShowRefusal(const Text& refusal) {
  ClientHost().ShowInformation(remote_texts::RemoteFailureText(refusal, Lookup));
  return false;
}

bool TRmoClient::WriteBackPost(ClientDataSet& data) {
  const WriteBackTable found = TableFor(data);
  if (!found.refusal.empty()) return ShowRefusal(found.refusal);
  WriteBackStatement statement;
  if (data.GetState() == ClientDataSet::State::Insert) {
    // A read-only key field is made writable to take the new id, and KeyColumnIncluded stays true
    // for later inserts, since nothing here clears it.
    if (data.Fields()[0].readOnly) {
      KeyColumnIncluded = true;
      data.SetFieldReadOnly(0, false);
    }
    data.SetValue(0, std::int64_t{NewId(data.Fields()[0].name, found.table)});
    statement = BuildInsertStatement(data, found.table, KeyColumnIncluded);
  } else {
    statement = BuildUpdateStatement(data, found.table);
  }
  ExecSQL(statement.sql);
  // The blob goes out in a second statement, after the row, keyed by field 0's value.
  if (statement.blobField) {
    SendBlobUpdate(BuildBlobStatement(found.table, data.Fields()[*statement.blobField].name,
                                      data.Fields()[0].name, FieldInteger(data.Value(0))),
                   statement.packedBlob);
  }
  return true;
}

bool TRmoClient::WriteBackDelete(ClientDataSet& data) {
  const WriteBackTable found = TableFor(data);
  if (!found.refusal.empty()) return ShowRefusal(found.refusal);
  ExecSQL(BuildDeleteStatement(data, found.table));
  return true;
}

}  // namespace kv
