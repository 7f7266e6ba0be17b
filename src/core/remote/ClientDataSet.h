#pragma once
// A dataset held in memory: loaded from a data packet, walked with First,
// Next and Eof, read by field name, and changed with Edit, Insert, Post and
// Delete. Handlers run before a post and before a delete; a handler that
// returns false abandons the change without an error, an exception from it
// leaves the dataset as it was (still editing, the record still there).
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/wire/DataPacket.h"

namespace kv {

class ClientDataSet {
 public:
  enum class State { Inactive, Browse, Edit, Insert };
  using Handler = std::function<bool(ClientDataSet&)>;

  ClientDataSet();

  // A process-wide number that tells datasets apart.
  std::uint64_t Identity() const { return identity_; }
  Text Name;
  std::int32_t Tag = 0;
  Handler BeforePost;
  Handler BeforeDelete;

  // False (and the dataset closed) for a damaged packet.
  bool LoadFromPacket(std::string_view packet);
  void Load(DataTable table);
  void Close();

  State GetState() const { return state_; }
  bool Active() const { return state_ != State::Inactive; }
  const std::vector<FieldDef>& Fields() const { return table_.fields; }
  void SetFieldReadOnly(std::size_t field, bool readOnly);
  // The field's index, names compared without regard to ASCII case.
  std::optional<std::size_t> FieldIndex(TextView name) const;

  std::size_t RecordCount() const { return table_.rows.size(); }
  void First() { cursor_ = 0; }
  void Next();
  bool Eof() const { return cursor_ >= table_.rows.size(); }

  // The current record's value (the edit buffer while editing); null past
  // the end or for an unknown field.
  const FieldValue& Value(std::size_t field) const;
  Text FieldText(TextView name) const;

  void Edit();
  void Insert();
  // Sets a value of the record being edited or inserted; false otherwise or
  // for a read-only field.
  bool SetValue(std::size_t field, FieldValue value);
  // Runs BeforePost, then stores the buffer. False when not editing or a
  // handler abandoned the post.
  bool Post();
  void Cancel();
  // Runs BeforeDelete, then removes the current record.
  bool Delete();

 private:
  std::uint64_t identity_;
  DataTable table_;
  State state_ = State::Inactive;
  std::size_t cursor_ = 0;
  std::vector<FieldValue> buffer_;
};

}  // namespace kv
