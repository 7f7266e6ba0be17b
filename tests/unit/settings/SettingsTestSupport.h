#pragma once
// Shared by the settings tests: a text as UTF-16 bytes of either order.
#include <string>

#include "core/base/Text.h"

namespace kv {

// "\xFF\xFE" (when `mark`) and the text in UTF-16 LE.
std::string Utf16LeBytes(TextView text, bool mark = true);
std::string Utf16BeBytes(TextView text, bool mark = true);

}  // namespace kv
