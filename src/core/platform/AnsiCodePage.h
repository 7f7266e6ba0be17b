#pragma once
// The system's ANSI code page, for text files written without a byte order
// mark. The Win32 side is MultiByteToWideChar(CP_ACP, 0, ...).
#include <string_view>

#include "core/base/Text.h"

namespace kv {

class AnsiCodePage {
 public:
  virtual ~AnsiCodePage() = default;
  // Bytes that are no character of the code page become U+FFFD (or the
  // system's own replacement); never fails.
  virtual Text DecodeAnsi(std::string_view bytes) = 0;
};

}  // namespace kv
