/*
 * Encodes a DataTable as the magic, a version byte, a field count with each field's type byte,
 * flag byte and counted UTF-8 name, then a row count and every row's values in field order, each
 * value a tag byte plus payload. Decoding mirrors this with PacketReader, a cursor over a
 * string_view that fails instead of reading past the end. Fields must be read before rows, because
 * the row width is the field count. All numbers are little-endian, and any byte left after the
 * last row rejects the packet.
 */
#include "core/wire/DataPacket.h"

#include <cstring>

namespace kv {
namespace {

// The minimum size of one field on the wire is 1 type byte, 1 flag byte and a 4-byte name length.
// With 60 bytes left, a count above 10 fields is rejected before any resize.
constexpr std::size_t kFieldMinBytes = 6;  // type, flags, name length

// Writes the lowest byte first, so 0x01020304 becomes the bytes 04 03 02 01.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutBytes(std::string& out, std::string_view bytes) {
  PutU32(out, static_cast<std::uint32_t>(bytes.size()));
  out += bytes;
}

// A null is written as tag 0 with no payload. A float is stored as its raw 64-bit pattern, so it
// decodes bit-for-bit, including NaN and negative zero. The tag follows the value's own
// alternative, not the type declared for its field.
void PutValue(std::string& out, const FieldValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    out += static_cast<char>(FieldType::Integer);
    PutU64(out, static_cast<std::uint64_t>(*i));
  } else if (const auto* f = std::get_if<double>(&value)) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, f, sizeof bits);
    out += static_cast<char>(FieldType::Float);
    PutU64(out, bits);
  } else if (const auto* t = std::get_if<Text>(&value)) {
    out += static_cast<char>(FieldType::Text);
    PutBytes(out, ToUtf8(*t));
  } else if (const auto* b = std::get_if<BlobBytes>(&value)) {
    out += static_cast<char>(FieldType::Blob);
    PutBytes(out, b->bytes);
  } else {
    out += '\0';
  }
}

// Reads little-endian numbers and counted byte strings; every read checks
// what remains first.
class PacketReader {
 public:
  explicit PacketReader(std::string_view bytes) : rest_(bytes) {}

  std::size_t Remaining() const { return rest_.size(); }

  bool U8(std::uint8_t& v) {
    if (rest_.empty()) return false;
    v = static_cast<std::uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return true;
  }

  bool U32(std::uint32_t& v) { return Little(4, v); }
  bool U64(std::uint64_t& v) { return Little(8, v); }

  // The returned view points into the input buffer rather than a copy, so it is only valid while
  // the bytes passed to DecodeDataPacket live. The length is checked against what remains before
  // the cursor advances.
  bool Bytes(std::string_view& v) {
    std::uint32_t n = 0;
    if (!U32(n) || n > rest_.size()) return false;
    v = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return true;
  }

 private:
  template <typename T>
  bool Little(int count, T& v) {
    if (rest_.size() < static_cast<std::size_t>(count)) return false;
    v = 0;
    // Walks from the last byte back to the first, so rest_[0] ends up lowest. For example, 04 03
    // 02 01 gives 0x01020304.
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(rest_[i]);
    rest_.remove_prefix(static_cast<std::size_t>(count));
    return true;
  }

  std::string_view rest_;
};

// Accepts tags 1 to 4 only. Tag 0 is valid for a value (null) but never for a field's type.
bool IsFieldType(std::uint8_t tag) {
  return tag >= static_cast<std::uint8_t>(FieldType::Integer) &&
         tag <= static_cast<std::uint8_t>(FieldType::Blob);
}

bool ReadValue(PacketReader& in, FieldValue& value) {
  std::uint8_t tag = 0;
  if (!in.U8(tag)) return false;
  std::uint64_t bits = 0;
  std::string_view bytes;
  switch (tag) {
    case 0:
      value = std::monostate{};
      return true;
    case static_cast<std::uint8_t>(FieldType::Integer):
      if (!in.U64(bits)) return false;
      value = static_cast<std::int64_t>(bits);
      return true;
    case static_cast<std::uint8_t>(FieldType::Float): {
      if (!in.U64(bits)) return false;
      double f = 0;
      std::memcpy(&f, &bits, sizeof f);
      value = f;
      return true;
    }
    case static_cast<std::uint8_t>(FieldType::Text):
      if (!in.Bytes(bytes)) return false;
      value = FromUtf8(bytes);
      return true;
    case static_cast<std::uint8_t>(FieldType::Blob):
      if (!in.Bytes(bytes)) return false;
      value = BlobBytes{std::string(bytes)};
      return true;
    default:
      return false;
  }
}

bool ReadFields(PacketReader& in, std::vector<FieldDef>& fields) {
  std::uint32_t count = 0;
  // The count is bounded by remaining bytes before resize, so a forged huge count cannot allocate
  // memory.
  if (!in.U32(count) || count > in.Remaining() / kFieldMinBytes) return false;
  fields.resize(count);
  for (auto& field : fields) {
    std::uint8_t type = 0;
    std::uint8_t flags = 0;
    std::string_view name;
    if (!in.U8(type) || !IsFieldType(type) || !in.U8(flags) || !in.Bytes(name)) return false;
    // Only bit 0 of the flag byte (read-only) is used; the other bits are ignored.
    field = FieldDef{FromUtf8(name), static_cast<FieldType>(type), (flags & 1) != 0};
  }
  return true;
}

bool ReadRows(PacketReader& in, std::size_t width, std::vector<std::vector<FieldValue>>& rows) {
  std::uint32_t count = 0;
  if (!in.U32(count)) return false;
  // Every value takes at least one byte; a packet without fields has no rows.
  if (width == 0 ? count != 0
                 : count > in.Remaining() / width || count > kMaxDataPacketValues / width) {
    return false;
  }
  rows.resize(count);
  for (auto& row : rows) {
    row.resize(width);
    for (auto& value : row) {
      if (!ReadValue(in, value)) return false;
    }
  }
  return true;
}

}  // namespace

std::string EncodeDataPacket(const DataTable& table) {
  // Builds the string from the magic's characters up to the terminator, so four bytes are written
  // and no null follows them.
  std::string out(kDataPacketMagic);
  out += static_cast<char>(kDataPacketVersion);
  PutU32(out, static_cast<std::uint32_t>(table.fields.size()));
  for (const auto& field : table.fields) {
    out += static_cast<char>(field.type);
    out += static_cast<char>(field.readOnly ? 1 : 0);
    PutBytes(out, ToUtf8(field.name));
  }
  // Rows carry no length of their own: the decoder reads exactly fields.size() values per row, so
  // every row must be as long as `fields` or the packet misaligns.
  PutU32(out, static_cast<std::uint32_t>(table.rows.size()));
  for (const auto& row : table.rows) {
    for (const auto& value : row) PutValue(out, value);
  }
  return out;
}

std::optional<DataTable> DecodeDataPacket(std::string_view bytes) {
  const std::string_view magic(kDataPacketMagic);
  if (bytes.substr(0, magic.size()) != magic) return std::nullopt;
  PacketReader in(bytes.substr(magic.size()));
  std::uint8_t version = 0;
  DataTable table;
  if (!in.U8(version) || version != kDataPacketVersion || !ReadFields(in, table.fields) ||
      !ReadRows(in, table.fields.size(), table.rows) || in.Remaining() != 0) {
    return std::nullopt;
  }
  return table;
}

}  // namespace kv
