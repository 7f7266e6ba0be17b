#pragma once
// The update record as the operator gives it and as the table SoftUpdate
// holds it: the version, the forced mark and the download address enciphered
// (EncryptHex under the deployment's CipherKey, over the bytes the clients
// read, i.e. in the wire's code page), the change log plain.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "DataStore.h"
#include "WireCharset.h"
#include "core/wire/SoftwareVersion.h"

namespace kv::server {

// The IsUpdate text that makes an update forced (UTF-8 here).
inline constexpr char kForcedMark[] = "强制升级";

// Plain values, UTF-8.
struct UpdateSettings {
  // Decimal, "." as separator. A new database offers the program's own
  // version, so no update.
  std::string version{kProgramVersionText};
  std::string log;
  bool forced = false;
  std::string downloadUrl;
};

UpdateRow EncipherUpdate(const UpdateSettings& settings, std::string_view cipherKey,
                         WireCharset& charset);

// The stored version as the program sends its own: three decimals, "."
// removed (2012.935 -> 2012935). None when it does not decipher, is no
// number, or does not fit.
std::optional<std::int32_t> LatestVersion(const UpdateRow& row, std::string_view cipherKey);

// Whether a text is a version number the record can hold.
bool IsVersionText(std::string_view text);

}  // namespace kv::server
