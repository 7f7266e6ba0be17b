#pragma once
// The one text type of the core. Script lines, captions and names are kept in
// UTF-16 everywhere (the same type on Linux and Windows) and converted only at
// the Win32 edge or where bytes leave the program.
#include <string>
#include <string_view>

namespace kv {

using Text = std::u16string;
using TextView = std::u16string_view;

// UTF-8 <-> UTF-16. Malformed input never fails: each bad sequence (or lone
// surrogate, on the way out) becomes U+FFFD.
Text FromUtf8(std::string_view utf8);
std::string ToUtf8(TextView text);

// ASCII-only helpers: they never touch characters above U+007F.
char16_t AsciiUpper(char16_t c);
Text AsciiUpper(TextView text);

}  // namespace kv
