/*
 * Turns a PostgreSQL result, delivered a row at a time, into a DataTable for EncodeDataPacket.
 * DefineFields must run first, from the result that describes the columns, because AddRow converts
 * each column by the type recorded there and sizes each row by the field count. AddRow keeps a
 * running byte total in bytes_ across rows and returns false once that total or the value count
 * passes its limit.
 */
#include "PgPacket.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "core/wire/WireLimits.h"

namespace kv::server {
namespace {

// Counted while the rows are read, as the SQLite store counts them.
constexpr std::int64_t kMaxRowBytes = wire::kMaxUnpackedBytes / 2;

// Type numbers of the built-in types (pg_type's oid column).
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

// PostgreSQL keeps unquoted names in lower case; the seeded tables' columns
// are given back as the clients know them.
constexpr std::array<const char*, 6> kColumnNames = {"id",        "keyboardVal", "SoftVer",
                                                     "UpdateLog", "IsUpdate",    "DownloadUrl"};

// Compares against each known name in lower case, so "softver" becomes "SoftVer". Any other name
// passes unchanged, and null passes as empty.
std::string ColumnName(const char* name) {
  const std::string given = name ? name : "";
  for (const char* known : kColumnNames) {
    std::string lower = known;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == given) return known;
  }
  return given;
}

// Any type not listed, dates and json among them, is treated as text.
FieldType TypeOf(Oid type) {
  switch (type) {
    case kBool:
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
      return FieldType::Integer;
    case kFloat4:
    case kFloat8:
    case kNumeric:
      return FieldType::Float;
    case kBytea:
      return FieldType::Blob;
    default:
      return FieldType::Text;
  }
}

// Single-row results hold one row, hence row 0. Each value adds to `bytes`: 1 for null, 9 for a
// number, and 5 plus the length for text or a blob, so a 10-byte text adds 15.
FieldValue ValueOf(const PGresult& row, int column, FieldType type, std::int64_t& bytes) {
  if (PQgetisnull(&row, 0, column)) {
    bytes += 1;
    return std::monostate{};
  }
  const char* text = PQgetvalue(&row, 0, column);
  const auto size = static_cast<std::size_t>(PQgetlength(&row, 0, column));
  switch (type) {
    case FieldType::Integer:
      bytes += 9;
      // A bool's text form is 't' or 'f', which strtoll would not read.
      if (PQftype(&row, column) == kBool) return std::int64_t{text[0] == 't' ? 1 : 0};
      return std::int64_t{std::strtoll(text, nullptr, 10)};
    case FieldType::Float:
      bytes += 9;
      return std::strtod(text, nullptr);
    case FieldType::Blob: {
      std::size_t length = 0;
      unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
      std::string blob(reinterpret_cast<const char*>(raw), raw ? length : 0);
      PQfreemem(raw);
      bytes += 5 + static_cast<std::int64_t>(blob.size());
      return BlobBytes{std::move(blob)};
    }
    case FieldType::Text:
      break;
  }
  bytes += 5 + static_cast<std::int64_t>(size);
  return FromUtf8(std::string_view(text, size));
}

}  // namespace

void PgPacketBuilder::DefineFields(const PGresult& description) {
  for (int column = 0; column < PQnfields(&description); ++column) {
    table_.fields.push_back(FieldDef{FromUtf8(ColumnName(PQfname(&description, column))),
                                     TypeOf(PQftype(&description, column)), false});
  }
}

bool PgPacketBuilder::AddRow(const PGresult& row) {
  // Counted before anything is converted, so an oversized row costs no copy.
  std::int64_t incoming = 0;
  for (int column = 0; column < PQnfields(&row); ++column) incoming += PQgetlength(&row, 0, column);
  // The raw lengths are a cheap first test. After conversion bytes_ also counts the per-value
  // overheads, so the row just added may still exceed the limit; it stays in the table while the
  // caller stops.
  if (bytes_ + incoming > kMaxRowBytes) return false;
  std::vector<FieldValue> values;
  values.reserve(table_.fields.size());
  for (std::size_t column = 0; column < table_.fields.size(); ++column) {
    values.push_back(ValueOf(row, static_cast<int>(column), table_.fields[column].type, bytes_));
  }
  table_.rows.push_back(std::move(values));
  return bytes_ <= kMaxRowBytes &&
         table_.rows.size() * table_.fields.size() <= kMaxDataPacketValues;
}

}  // namespace kv::server
