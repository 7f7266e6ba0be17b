/*
 * Writes each UTF-16 code unit as two bytes, after an optional byte-order mark; the two functions
 * differ only in byte order.
 */
#include "SettingsTestSupport.h"

namespace kv {

std::string Utf16LeBytes(TextView text, bool mark) {
  std::string bytes = mark ? "\xFF\xFE" : "";
  for (const char16_t c : text) {
    // Low byte first: u'A' (0x0041) becomes 0x41 then 0x00.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

std::string Utf16BeBytes(TextView text, bool mark) {
  std::string bytes = mark ? "\xFE\xFF" : "";
  for (const char16_t c : text) {
    bytes += static_cast<char>(c >> 8);
    bytes += static_cast<char>(c & 0xFF);
  }
  return bytes;
}

}  // namespace kv
