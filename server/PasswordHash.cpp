/*
 * Hashes a password with a newly generated yescrypt setting. A password is checked by rehashing it
 * with the stored hash itself as the setting, so the salt and cost are read back from the stored
 * text.
 */
#include "PasswordHash.h"

#include <crypt.h>

#include <memory>

namespace kv::server {
namespace {

std::string CryptWith(std::string_view password, const char* setting) {
  auto data = std::make_unique<crypt_data>();
  const char* hash = crypt_r(std::string(password).c_str(), setting, data.get());
  // A null or '*'-led result is libcrypt's failure. Both become empty, and an empty hash never
  // matches.
  if (!hash || hash[0] == '*') return {};
  return hash;
}

bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Every byte is visited whatever the earlier bytes held.
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return difference == 0;
}

}  // namespace

std::string HashPassword(std::string_view password) {
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting)) return {};
  return CryptWith(password, setting);
}

bool PasswordMatches(std::string_view password, const std::string& storedHash) {
  if (storedHash.empty()) return false;
  const std::string hash = CryptWith(password, storedHash.c_str());
  return !hash.empty() && SameBytes(hash, storedHash);
}

}  // namespace kv::server
