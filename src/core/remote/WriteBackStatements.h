#pragma once
// The statements that carry a posted or deleted record back to the data
// service: the table comes from the SELECT that filled the dataset, field 0
// is the key. Text values go between single quotes with every quote inside
// doubled, so a value can never end its literal early and change what the
// statement does.
#include <cstdint>
#include <optional>
#include <string>

#include "core/remote/ClientDataSet.h"

namespace kv {

// The table, or the message that refuses the write-back.
struct WriteBackTable {
  Text table;
  Text refusal;
};

WriteBackTable FindWriteBackTable(const std::optional<Text>& selectText);

struct WriteBackStatement {
  Text sql;
  // The last blob field met, with its content packed; sent apart from `sql`.
  std::optional<std::size_t> blobField;
  std::string packedBlob;
};

// For a dataset in the edit state.
WriteBackStatement BuildUpdateStatement(const ClientDataSet& data, TextView table);
// For a dataset in the insert state whose key already holds its new value;
// the key is listed only when `keyColumnIncluded`.
WriteBackStatement BuildInsertStatement(const ClientDataSet& data, TextView table,
                                        bool keyColumnIncluded);
Text BuildDeleteStatement(const ClientDataSet& data, TextView table);
// "update T set B=:Pbob where K=key" for the blob sent with request 6.
Text BuildBlobStatement(TextView table, TextView blobField, TextView keyField, std::int64_t key);

// 'text' with each ' doubled.
Text QuotedSqlText(TextView text);

}  // namespace kv
