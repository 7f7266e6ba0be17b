#pragma once
// Windows Sockets error numbers: the text shown for one, and the portable
// kind the core sees. The numbers live only on this side.
#include <cstdint>
#include <string>

#include "core/platform/StreamSocket.h"

namespace kv::win {

// A known code gives its fixed text; any other gives
// "Unknown Socket Error (12,345)" with the code grouped in thousands.
std::string WinsockErrorText(std::int32_t code);

SocketError SocketErrorOf(std::int32_t code);

}  // namespace kv::win
