#pragma once
// The data packet: a dataset's field definitions and rows, in order, as the
// data service sends them in a query reply. The layout is in
// docs/data-packet.md; DecodeDataPacket bounds every count and length by the
// bytes that remain before it allocates anything.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/wire/FieldValue.h"

namespace kv {

struct DataTable {
  std::vector<FieldDef> fields;
  std::vector<std::vector<FieldValue>> rows;  // each as long as `fields`
};

inline constexpr char kDataPacketMagic[] = "KVDP";
inline constexpr std::uint8_t kDataPacketVersion = 1;
// A value in memory is some forty times the single byte of a null on the
// wire: the number of values (rows x fields) is bounded on its own.
inline constexpr std::size_t kMaxDataPacketValues = std::size_t{1} << 20;

std::string EncodeDataPacket(const DataTable& table);
// None for anything but a whole, well-formed packet of a known version.
std::optional<DataTable> DecodeDataPacket(std::string_view bytes);

}  // namespace kv
