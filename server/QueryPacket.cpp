/*
 * Turns the rows of a prepared SQLite statement into one encoded data packet. Fields come from the
 * column names and declared types before the first step, and the first row types the expression
 * columns. Each value adds to a running byte estimate. Only a read that reaches the end within
 * both bounds is encoded.
 */
#include "QueryPacket.h"

#include <cctype>
#include <string>

#include "core/wire/DataPacket.h"
#include "core/wire/WireLimits.h"

namespace kv::server {
namespace {

// Counted while the rows are read; a little below the client's bound so
// that the packet's own framing fits as well.
constexpr std::int64_t kMaxRowBytes = wire::kMaxUnpackedBytes / 2;

// Maps a value's storage class to a field type; NULL and TEXT both map to Text.
FieldType TypeOfValue(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return FieldType::Integer;
    case SQLITE_FLOAT:
      return FieldType::Float;
    case SQLITE_BLOB:
      return FieldType::Blob;
    default:
      return FieldType::Text;
  }
}

// Substring tests decide, in this order. INT is tested first, so BIGINT is Integer; then REAL,
// FLOA or DOUB, so DOUBLE PRECISION is Float; then BLOB. VARCHAR or any other name is Text, and no
// declared type gives none.
std::optional<FieldType> DeclaredType(const char* declared) {
  if (!declared) return std::nullopt;
  std::string upper(declared);
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper.find("INT") != std::string::npos) return FieldType::Integer;
  for (const char* real : {"REAL", "FLOA", "DOUB"}) {
    if (upper.find(real) != std::string::npos) return FieldType::Float;
  }
  if (upper.find("BLOB") != std::string::npos) return FieldType::Blob;
  return FieldType::Text;
}

// Counts 9 per integer or float, 5 plus the length per text or blob, and 1 per null. A row of one
// integer and a 10-byte text adds 24.
FieldValue ColumnValue(sqlite3_stmt* statement, int column, std::int64_t& bytes) {
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      bytes += 9;
      return std::int64_t{sqlite3_column_int64(statement, column)};
    case SQLITE_FLOAT:
      bytes += 9;
      return sqlite3_column_double(statement, column);
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
      bytes += 5 + static_cast<std::int64_t>(size);
      // A zero-length blob can come back as a null pointer, hence the empty string.
      return BlobBytes{data ? std::string(data, size) : std::string()};
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      bytes += 5 + static_cast<std::int64_t>(size);
      return FromUtf8(std::string_view(text, size));
    }
    default:
      bytes += 1;
      return std::monostate{};
  }
}

void DefineFields(sqlite3_stmt* statement, DataTable& table) {
  const int count = sqlite3_column_count(statement);
  for (int column = 0; column < count; ++column) {
    const char* name = sqlite3_column_name(statement, column);
    table.fields.push_back(FieldDef{
        FromUtf8(name ? name : ""),
        DeclaredType(sqlite3_column_decltype(statement, column)).value_or(FieldType::Text), false});
  }
}

// Expressions have no declared type: the first row decides.
void TypeExpressions(sqlite3_stmt* statement, DataTable& table) {
  for (std::size_t column = 0; column < table.fields.size(); ++column) {
    const int index = static_cast<int>(column);
    if (sqlite3_column_decltype(statement, index) == nullptr) {
      table.fields[column].type = TypeOfValue(sqlite3_column_type(statement, index));
    }
  }
}

}  // namespace

StoreResult PacketOfRows(sqlite3* db, sqlite3_stmt* statement) {
  StoreResult result;
  DataTable table;
  DefineFields(statement, table);
  std::int64_t bytes = 0;
  int status = sqlite3_step(statement);
  // Value types can only be read while the statement is on a row, so this runs after the first
  // step. Without any row, expression columns keep the Text that DefineFields gave them.
  if (status == SQLITE_ROW) TypeExpressions(statement, table);
  for (; status == SQLITE_ROW; status = sqlite3_step(statement)) {
    std::vector<FieldValue> row;
    row.reserve(table.fields.size());
    for (std::size_t column = 0; column < table.fields.size(); ++column) {
      row.push_back(ColumnValue(statement, static_cast<int>(column), bytes));
    }
    table.rows.push_back(std::move(row));
    // Checked after each row is added; passing either bound drops every row read so far and
    // returns only the error.
    if (bytes > kMaxRowBytes || table.rows.size() * table.fields.size() > kMaxDataPacketValues) {
      result.error = "the result is too large";
      return result;
    }
  }
  // Anything but SQLITE_DONE after the last row is a failed step, reported with the connection's
  // message.
  if (status != SQLITE_DONE) {
    result.error = sqlite3_errmsg(db);
    return result;
  }
  result.ok = true;
  result.packet = EncodeDataPacket(table);
  return result;
}

}  // namespace kv::server
