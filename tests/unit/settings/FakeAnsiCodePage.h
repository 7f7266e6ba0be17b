#pragma once
// Code page 936 for the few characters the tests use: ASCII bytes as they
// are, the table's two-byte sequences as their characters, anything else as
// U+FFFD (a lead byte at the very end included).
#include <string>

#include "core/platform/AnsiCodePage.h"

namespace kv {

class FakeAnsiCodePage936 : public AnsiCodePage {
 public:
  Text DecodeAnsi(std::string_view bytes) override;
};

// The code page 936 bytes of a text made of ASCII and the table's characters.
std::string EncodeCodePage936(TextView text);

}  // namespace kv
