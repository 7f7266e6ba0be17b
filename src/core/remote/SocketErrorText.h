#pragma once
// The text shown for a socket error code (Windows Sockets numbering).
#include <cstdint>
#include <string>

namespace kv {

// A known code gives its fixed text; any other gives
// "Unknown Socket Error (12,345)" with the code grouped in thousands.
std::string SocketErrorText(std::int32_t code);

}  // namespace kv
