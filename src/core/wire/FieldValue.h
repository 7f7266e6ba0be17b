#pragma once
// The fields of a dataset: a name, a type, and per record a value or null.
#include <cstdint>
#include <string>
#include <variant>

#include "core/base/Text.h"

namespace kv {

enum class FieldType : std::uint8_t { Integer = 1, Float = 2, Text = 3, Blob = 4 };

struct FieldDef {
  Text name;
  FieldType type = FieldType::Text;
  bool readOnly = false;
};

struct BlobBytes {
  std::string bytes;
  friend bool operator==(const BlobBytes&, const BlobBytes&) = default;
};

// std::monostate is null.
using FieldValue = std::variant<std::monostate, std::int64_t, double, Text, BlobBytes>;

bool IsNull(const FieldValue& value);
// Integers in decimal, floats in the shortest form that reads back the same
// (with "." as separator), texts as they are, blobs and null as "".
Text FieldText(const FieldValue& value);
// The integer of an integer, the truncated float, the leading decimal
// number of a text; 0 otherwise.
std::int64_t FieldInteger(const FieldValue& value);

}  // namespace kv
