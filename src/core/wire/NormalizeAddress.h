#pragma once
// Dotted IPv4 texts as the remote client takes them from settings and users.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// Drops leading zeros of each part and keeps a lone 0:
// "192.168.001.010" -> "192.168.1.10", "10.0.0.1" unchanged.
std::string NormalizeAddress(std::string_view host);

// Exactly four dot-separated parts of decimal digits, each 0 to 255; the
// address in host order (127.0.0.1 is 0x7F000001).
std::optional<std::uint32_t> ParseDottedIpv4(std::string_view text);

// "%d.%d.%d.%d" of an address in host order.
std::string DottedIpv4(std::uint32_t address);

// Only digits and dots: the text is converted directly, never resolved.
bool IsDigitsAndDots(std::string_view text);

}  // namespace kv
