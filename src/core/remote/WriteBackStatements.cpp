/*
 * Builds the SQL text that writes a dataset record back. The table is taken from the lowercased
 * SELECT text. Field 0 is the key: it goes in the where clause for update and delete, and into the
 * insert only when asked. A blob field is packed and returned beside the SQL for separate sending.
 */
#include "core/remote/WriteBackStatements.h"

#include <vector>

#include "core/remote/RemoteTexts.h"
#include "core/wire/PackedBlock.h"

namespace kv {
namespace {

// Widens each byte to one UTF-16 unit; used only for digit strings from to_string.
Text Ascii(std::string_view text) { return Text(text.begin(), text.end()); }

// Only A to Z are lowered, so the table name found later is lowercased too.
Text AsciiLower(TextView text) {
  Text lower(text);
  for (auto& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return lower;
}

// An empty text counts as blank.
bool IsBlank(TextView text) { return text.find_first_not_of(u' ') == TextView::npos; }

// Pieces between single spaces; empty pieces between adjacent spaces count,
// a trailing piece only when it is not blank.
std::vector<Text> SplitAtSpaces(TextView text) {
  std::vector<Text> pieces;
  std::size_t start = 0;
  for (auto at = text.find(u' '); at != TextView::npos; at = text.find(u' ', start)) {
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  if (!IsBlank(text.substr(start))) pieces.emplace_back(text.substr(start));
  return pieces;
}

// A value that is not BlobBytes, such as a null, packs an empty string. A later blob field
// overwrites an earlier one.
void PackBlobField(const ClientDataSet& data, std::size_t field, WriteBackStatement& out) {
  const auto* blob = std::get_if<BlobBytes>(&data.Value(field));
  out.packedBlob = blob ? blob->bytes : std::string();
  PackBlock(out.packedBlob);
  out.blobField = field;
}

// A null becomes the bare word null; integers and floats go unquoted; any other type is quoted
// with its quotes doubled.
Text UpdateValueText(const FieldValue& value, FieldType type) {
  if (IsNull(value)) return u"null";
  if (type == FieldType::Integer) return Ascii(std::to_string(FieldInteger(value)));
  if (type == FieldType::Float) return FieldText(value);
  return QuotedSqlText(FieldText(value));
}

}  // namespace

WriteBackTable FindWriteBackTable(const std::optional<Text>& selectText) {
  const Text select = selectText ? AsciiLower(*selectText) : Text();
  // "select" may appear anywhere in the text; without it the write-back is refused.
  if (select.find(u"select") == Text::npos) {
    return {{}, Text(remote_texts::kNoSelectRecorded.chinese)};
  }
  const auto pieces = SplitAtSpaces(select);
  std::size_t from = 0;
  while (from < pieces.size() && pieces[from] != u"from") ++from;
  // At least two pieces must precede "from", so "select from t" is refused. For "select * from
  // Items" the result is "items".
  if (from < 2 || from >= pieces.size()) return {{}, Text(remote_texts::kBadSelect.chinese)};
  for (std::size_t i = from + 1; i < pieces.size(); ++i) {
    // Empty pieces from doubled spaces are skipped; only spaces separate pieces, not tabs or line
    // breaks.
    if (!pieces[i].empty()) return {pieces[i], {}};
  }
  return {{}, Text(remote_texts::kBadSelect.chinese)};
}

WriteBackStatement BuildUpdateStatement(const ClientDataSet& data, TextView table) {
  const auto& fields = data.Fields();
  WriteBackStatement out;
  std::vector<Text> items;
  // Starts at 1 because the key is kept for the where clause.
  for (std::size_t i = 1; i < fields.size(); ++i) {
    if (fields[i].type == FieldType::Blob) {
      PackBlobField(data, i, out);
      continue;
    }
    items.push_back(fields[i].name + u"=" + UpdateValueText(data.Value(i), fields[i].type));
  }
  out.sql = u"Update " + Text(table) + u" Set ";
  for (std::size_t i = 0; i < items.size(); ++i) out.sql += (i ? u"," : u"") + items[i];
  out.sql += u" where " + fields[0].name + u"=" + UpdateValueText(data.Value(0), fields[0].type);
  return out;
}

WriteBackStatement BuildInsertStatement(const ClientDataSet& data, TextView table,
                                        bool keyColumnIncluded) {
  const auto& fields = data.Fields();
  WriteBackStatement out;
  Text columns;
  Text values;
  for (std::size_t i = keyColumnIncluded ? 0 : 1; i < fields.size(); ++i) {
    const FieldValue& value = data.Value(i);
    // Null values, and blank text in non-blob fields, are left out of the column list entirely.
    if (IsNull(value) || (fields[i].type != FieldType::Blob && IsBlank(FieldText(value)))) continue;
    if (fields[i].type == FieldType::Blob) {
      PackBlobField(data, i, out);
      continue;
    }
    const Text text = fields[i].type == FieldType::Integer
                          ? Ascii(std::to_string(FieldInteger(value)))
                      : fields[i].type == FieldType::Float ? FieldText(value)
                                                           : QuotedSqlText(FieldText(value));
    columns += (columns.empty() ? u"" : u",") + fields[i].name;
    values += (values.empty() ? u"" : u",") + text;
  }
  out.sql = u"insert into " + Text(table) + u"(" + columns + u") values (" + values + u")";
  return out;
}

Text BuildDeleteStatement(const ClientDataSet& data, TextView table) {
  // The key is written as an integer whatever its field type.
  return u"delete from " + Text(table) + u" where " + data.Fields()[0].name + u"=" +
         Ascii(std::to_string(FieldInteger(data.Value(0))));
}

Text BuildBlobStatement(TextView table, TextView blobField, TextView keyField, std::int64_t key) {
  // The blob's bytes are not put into the text; they are bound to the :Pbob parameter.
  return u"update " + Text(table) + u" set " + Text(blobField) + u"=:Pbob where " + Text(keyField) +
         u"=" + Ascii(std::to_string(key));
}

// Example: O'Brien becomes 'O''Brien'.
Text QuotedSqlText(TextView text) {
  Text quoted = u"'";
  for (const char16_t c : text) {
    quoted += c;
    if (c == u'\'') quoted += c;
  }
  return quoted + u"'";
}

}  // namespace kv
