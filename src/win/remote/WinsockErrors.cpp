/*
 * Turns Windows Sockets error numbers into display text and into the portable SocketError kinds.
 * WinsockErrorText searches a fixed table and, for a number not in it, builds a fallback text with
 * GroupedDecimal. SocketErrorOf is a separate switch that does not use the table, so a number can
 * have its own text yet still map to Other (10013 and 10048 do). No state is kept between calls.
 */
#include "win/remote/WinsockErrors.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace kv::win {
namespace {

// The text views point at string literals, which live for the whole program, so a view taken from
// here never dangles.
struct ErrorEntry {
  std::int32_t code;
  std::string_view text;
};

// The size must match the number of initializers: with fewer, the trailing entries would be {0,
// ""} and WinsockErrorText(0) would return an empty string; with more, it does not compile. The
// order does not matter to the linear search.
constexpr std::array<ErrorEntry, 50> kErrors{{
    {10004, "Interrupted system call"},
    {10009, "Bad file number"},
    {10013, "Permission denied"},
    {10014, "Bad address"},
    {10022, "Invalid argument"},
    {10024, "Too many open files"},
    {10035, "Operation would block"},
    {10036, "Operation now in progress"},
    {10037, "Operation already in progress"},
    {10038, "Socket operation on non-socket"},
    {10039, "Destination address required"},
    {10040, "Message too long"},
    {10041, "Protocol wrong type for socket"},
    {10042, "Protocol not available"},
    {10043, "Protocol not supported"},
    {10044, "Socket type not supported"},
    {10045, "Operation not supported on socket"},
    {10046, "Protocol family not supported"},
    {10047, "Address family not supported by protocol family"},
    {10048, "Address already in use"},
    {10049, "Can't assign requested address"},
    {10050, "Network is down"},
    {10051, "Network is unreachable"},
    {10052, "Network dropped connection on reset"},
    {10053, "Software caused connection abort"},
    {10054, "Connection reset by peer"},
    {10055, "No buffer space available"},
    {10056, "Socket is already connected"},
    {10057, "Socket is not connected"},
    {10058, "Can't send after socket shutdown"},
    {10059, "Too many references can't splice"},
    {10060, "Connection timed out"},
    {10061, "Connection refused"},
    {10062, "Too many levels of symbolic links"},
    {10063, "File name too long"},
    {10064, "Host is down"},
    {10065, "No route to host"},
    {10066, "Directory not empty"},
    {10067, "Too many processes"},
    {10068, "Too many users"},
    {10069, "Disk quota exceeded"},
    {10070, "Stale NFS file handle"},
    {10071, "Too many levels of remote in path"},
    {10091, "Network sub-system is unusable"},
    {10092, "WSOCK32.DLL DLL cannot support this application"},
    {10093, "WSOCK32.DLL not initialized"},
    {11001, "Host not found"},
    {11002, "Non-authoritative host not found"},
    {11003, "Non-recoverable error"},
    {11004, "No Data"},
}};

// 1234567 -> "1,234,567"; -1234 -> "-1,234".
std::string GroupedDecimal(std::int32_t code) {
  // The value is widened before llabs so that the lowest int32 value, -2147483648, has a positive
  // counterpart.
  std::string digits = std::to_string(std::llabs(static_cast<long long>(code)));
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before every digit that has a multiple of three digits from it to the end: for
    // "1234567" (size 7), i = 1 and i = 4 give "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  // The sign is added after grouping, so no comma can follow it: -1234 gives "-1,234".
  return code < 0 ? "-" + grouped : grouped;
}

}  // namespace

std::string WinsockErrorText(std::int32_t code) {
  // The search is linear over the 50 entries, and the first match wins.
  const auto* found = std::find_if(kErrors.begin(), kErrors.end(),
                                   [code](const ErrorEntry& e) { return e.code == code; });
  if (found != kErrors.end()) return std::string(found->text);
  // For example, 12345 gives "Unknown Socket Error (12,345)". Zero is not in the table, so it
  // gives "(0)" here even though SocketErrorOf maps it to None.
  return "Unknown Socket Error (" + GroupedDecimal(code) + ")";
}

SocketError SocketErrorOf(std::int32_t code) {
  switch (code) {
    case 0:
      return SocketError::None;
    // All three progress codes count as WouldBlock, which is the case Connect answers by waiting
    // for the connection.
    case 10035:  // would block
    case 10036:  // in progress
    case 10037:  // already in progress
      return SocketError::WouldBlock;
    case 10060:
      return SocketError::TimedOut;
    case 10055:
      return SocketError::NoBuffers;
    case 10061:
      return SocketError::Refused;
    case 10052:  // dropped on reset
    case 10053:  // aborted
    case 10054:  // reset by peer
      return SocketError::Reset;
    // Wine reports a send on a connection the peer has reset as "not a
    // socket" (10038): all of these mean the connection is gone.
    case 10009:  // bad handle
    case 10038:  // not a socket
    case 10057:  // not connected
    case 10058:  // shut down
      return SocketError::NotConnected;
    case 10050:  // network down
    case 10051:  // network unreachable
    case 10064:  // host down
    case 10065:  // no route to host
      return SocketError::Unreachable;
    case 11001:  // host not found
    case 11002:  // non-authoritative host not found
    case 11004:  // no data
      return SocketError::NameNotFound;
    case 10091:  // sub-system unusable
    case 10092:  // version not supported
    case 10093:  // not initialised
      return SocketError::LibraryDown;
    // This also covers numbers that the table does know, such as 10013 and 10048.
    default:
      return SocketError::Other;
  }
}

}  // namespace kv::win
