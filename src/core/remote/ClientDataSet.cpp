/*
 * Keeps a DataTable, a cursor row index and, while editing or inserting, a buffer of one row's
 * values. state_ decides whether Value reads the buffer or the table row. Edit copies the current
 * row into the buffer and Insert fills it with empty values. SetValue changes it, and Post writes
 * it back once BeforePost agrees; Cancel drops it. Load and Close both reset the cursor and the
 * buffer.
 */
#include "core/remote/ClientDataSet.h"

#include <algorithm>

#include "core/wire/FieldValue.h"

namespace kv {
namespace {

// Atomic, so datasets made on different threads still get distinct identities; numbering starts at
// 1.
std::atomic<std::uint64_t> next_identity{1};

// Only ASCII letters are folded for the comparison.
bool SameName(TextView a, TextView b) { return AsciiUpper(a) == AsciiUpper(b); }

// A shared null value, so out-of-range reads can return a reference that stays valid.
const FieldValue kNull{};

}  // namespace

ClientDataSet::ClientDataSet() : identity_(next_identity.fetch_add(1)) {}

bool ClientDataSet::LoadFromPacket(std::string_view packet) {
  auto table = DecodeDataPacket(packet);
  // A packet that fails to decode also discards whatever was loaded before.
  if (!table) {
    Close();
    return false;
  }
  Load(std::move(*table));
  return true;
}

void ClientDataSet::Load(DataTable table) {
  table_ = std::move(table);
  state_ = State::Browse;
  cursor_ = 0;
  buffer_.clear();
}

void ClientDataSet::Close() {
  table_ = {};
  state_ = State::Inactive;
  cursor_ = 0;
  buffer_.clear();
}

void ClientDataSet::SetFieldReadOnly(std::size_t field, bool readOnly) {
  if (field < table_.fields.size()) table_.fields[field].readOnly = readOnly;
}

std::optional<std::size_t> ClientDataSet::FieldIndex(TextView name) const {
  // When two fields differ only in case, the first one wins.
  const auto found = std::find_if(table_.fields.begin(), table_.fields.end(),
                                  [name](const FieldDef& f) { return SameName(f.name, name); });
  if (found == table_.fields.end()) return std::nullopt;
  return static_cast<std::size_t>(found - table_.fields.begin());
}

void ClientDataSet::Next() {
  // The cursor stops at the row count, where Eof stays true.
  if (!Eof()) ++cursor_;
}

const FieldValue& ClientDataSet::Value(std::size_t field) const {
  if (state_ == State::Edit || state_ == State::Insert) {
    // While editing, a field past the buffer reads as null.
    return field < buffer_.size() ? buffer_[field] : kNull;
  }
  if (Eof() || field >= table_.fields.size()) return kNull;
  return table_.rows[cursor_][field];
}

Text ClientDataSet::FieldText(TextView name) const {
  const auto index = FieldIndex(name);
  return index ? kv::FieldText(Value(*index)) : Text();
}

void ClientDataSet::Edit() {
  // Edit starts only from Browse on an existing record; otherwise nothing changes.
  if (state_ != State::Browse || Eof()) return;
  buffer_ = table_.rows[cursor_];
  state_ = State::Edit;
}

void ClientDataSet::Insert() {
  // Insert is allowed at Eof, for example in an empty table, and the new row goes in at the
  // cursor.
  if (state_ != State::Browse) return;
  buffer_.assign(table_.fields.size(), FieldValue{});
  state_ = State::Insert;
}

bool ClientDataSet::SetValue(std::size_t field, FieldValue value) {
  if ((state_ != State::Edit && state_ != State::Insert) || field >= buffer_.size() ||
      table_.fields[field].readOnly) {
    return false;
  }
  buffer_[field] = std::move(value);
  return true;
}

bool ClientDataSet::Post() {
  if (state_ != State::Edit && state_ != State::Insert) return false;
  // The handler runs before any change, so a false or a throw leaves the state and buffer as they
  // were.
  if (BeforePost && !BeforePost(*this)) return false;
  if (state_ == State::Edit) {
    table_.rows[cursor_] = std::move(buffer_);
  } else {
    // With 3 rows and the cursor at 3 (Eof), the row is appended at 3 and the cursor then points
    // at it.
    cursor_ = std::min(cursor_, table_.rows.size());
    table_.rows.insert(table_.rows.begin() + static_cast<std::ptrdiff_t>(cursor_),
                       std::move(buffer_));
  }
  buffer_.clear();
  state_ = State::Browse;
  return true;
}

void ClientDataSet::Cancel() {
  if (state_ != State::Edit && state_ != State::Insert) return;
  buffer_.clear();
  state_ = State::Browse;
}

bool ClientDataSet::Delete() {
  if (state_ != State::Browse || Eof()) return false;
  if (BeforeDelete && !BeforeDelete(*this)) return false;
  // The cursor does not move, so it now points at the next record, or at Eof when the last one was
  // removed.
  table_.rows.erase(table_.rows.begin() + static_cast<std::ptrdiff_t>(cursor_));
  return true;
}

}  // namespace kv
