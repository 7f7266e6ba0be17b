/*
 * Turns update settings into an enciphered row and reads the version back from one. Each
 * enciphered field is converted from UTF-8 to the wire charset and then hex-enciphered with the
 * key, while the log is stored as given.
 */
#include "UpdateRecord.h"

#include <limits>

#include "core/wire/SoftwareVersion.h"
#include "core/wire/StringCipher.h"

namespace kv::server {
namespace {

// The version x 1000, rounded: none for no number or one out of range.
std::optional<std::int32_t> ThreeDecimals(std::string_view text) {
  const auto tenThousandths = VersionNumber(text);
  if (!tenThousandths || *tenThousandths <= 0) return std::nullopt;
  // Adding 5 before dividing rounds half up: 20129355 gives 2012936 and 20129354 gives 2012935.
  const std::int64_t thousandths = (*tenThousandths + 5) / 10;
  if (thousandths > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(thousandths);
}

}  // namespace

UpdateRow EncipherUpdate(const UpdateSettings& settings, std::string_view cipherKey,
                         WireCharset& charset) {
  const auto encipher = [&](std::string_view utf8) {
    return EncryptHex(charset.FromUtf8(utf8), cipherKey);
  };
  // A row not forced holds an empty string, not an enciphered one.
  return UpdateRow{encipher(settings.version), settings.log,
                   settings.forced ? encipher(kForcedMark) : std::string(),
                   encipher(settings.downloadUrl)};
}

std::optional<std::int32_t> LatestVersion(const UpdateRow& row, std::string_view cipherKey) {
  try {
    // A version that cannot be deciphered gives none, just as one that does not parse.
    return ThreeDecimals(DecryptHex(row.softVer, cipherKey));
  } catch (const CipherError&) {
    return std::nullopt;
  }
}

bool IsVersionText(std::string_view text) { return ThreeDecimals(text).has_value(); }

}  // namespace kv::server
