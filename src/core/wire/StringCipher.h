#pragma once
// The string cipher of the service's update record and of the cached server
// address: DES in ECB mode over the text's bytes, zero-padded to whole
// blocks, written as uppercase hexadecimal. The service enciphers with the
// same key, so the format is fixed by what it sends.
#include <stdexcept>
#include <string>
#include <string_view>

namespace kv {

class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `text` enciphered with the first 8 bytes of `key` (zero-padded when
// shorter). Throws CipherError "Error: the last char is NULL char." for a
// text whose last byte is zero: deciphering could not tell it from padding.
std::string EncryptHex(std::string_view text, std::string_view key);

// The text back; trailing zero bytes are removed, an odd last digit and a
// rest shorter than a block are ignored. Throws CipherError "Error: not a Hex
// String" for a pair that is not two hexadecimal digits.
std::string DecryptHex(std::string_view hex, std::string_view key);

}  // namespace kv
