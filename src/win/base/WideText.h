#pragma once
// Conversions between the core's text type and the Win32 wide strings. On
// Windows wchar_t is a UTF-16 unit, so these are copies without decoding.
#include <string>
#include <string_view>

#include "core/base/Text.h"

namespace kv::win {

std::wstring ToWide(TextView text);
Text FromWide(std::wstring_view wide);

}  // namespace kv::win
