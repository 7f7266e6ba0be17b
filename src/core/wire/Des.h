#pragma once
// DES (FIPS 46-3) on one 64-bit block, the first byte in the most significant
// position as the standard numbers its bits. Only the string cipher of the
// service's update record and of the cached server address uses it: a format
// shared with the service, not a protection of anything.
#include <array>
#include <cstdint>

namespace kv {

class Des {
 public:
  // The eight key bytes; each byte's lowest bit (parity) is ignored.
  explicit Des(const std::array<std::uint8_t, 8>& key);

  std::uint64_t Encrypt(std::uint64_t block) const;
  std::uint64_t Decrypt(std::uint64_t block) const;

 private:
  std::uint64_t Crypt(std::uint64_t block, bool decrypt) const;

  std::array<std::uint64_t, 16> subkeys_{};  // 48 bits each
};

}  // namespace kv
