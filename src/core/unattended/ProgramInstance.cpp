/*
 * Normalises the folder text (ASCII upper case, backslashes, no long-path prefix and no trailing
 * separators), then hashes it and writes the 64-bit hash as a fixed-length mutex name.
 */
#include "core/unattended/ProgramInstance.h"

#include <cstdint>

namespace kv {

Text ProgramInstanceName(TextView programFolder) {
  Text folder = AsciiUpper(programFolder);
  for (char16_t& c : folder) {
    if (c == u'/') c = u'\\';
  }
  if (folder.starts_with(u"\\\\?\\UNC\\")) {
    folder.erase(2, 6);  // "\\?\UNC\server" is "\\server"
  } else if (folder.starts_with(u"\\\\?\\") || folder.starts_with(u"\\??\\")) {
    folder.erase(0, 4);
  }
  while (!folder.empty() && folder.back() == u'\\') folder.pop_back();
  // FNV-1a over the UTF-16 code units.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char16_t c : folder) {
    hash = (hash ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
  }
  Text name = u"Local\\Korvane-";
  // Sixteen nibbles, highest first, give exactly 16 lower-case hex digits, leading zeros kept.
  for (int shift = 60; shift >= 0; shift -= 4) {
    name += u"0123456789abcdef"[(hash >> shift) & 0xF];
  }
  return name;
}

}  // namespace kv
