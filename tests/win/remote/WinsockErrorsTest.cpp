// Windows Sockets error numbers: the texts shown for them (the socket
// library's start failure) and the portable kinds the client sees.
#include <gtest/gtest.h>
#include <winsock2.h>

#include "win/remote/WinsockErrors.h"

namespace kv::win_test {
namespace {

TEST(WinsockErrorsTest, KnownCodesHaveTheirTextsAndOthersAreGrouped) {
  EXPECT_EQ(win::WinsockErrorText(10004), "Interrupted system call");
  EXPECT_EQ(win::WinsockErrorText(10055), "No buffer space available");
  EXPECT_EQ(win::WinsockErrorText(10092), "WSOCK32.DLL DLL cannot support this application");
  EXPECT_EQ(win::WinsockErrorText(11004), "No Data");
  EXPECT_EQ(win::WinsockErrorText(10010), "Unknown Socket Error (10,010)");
  EXPECT_EQ(win::WinsockErrorText(0), "Unknown Socket Error (0)");
  EXPECT_EQ(win::WinsockErrorText(1234567), "Unknown Socket Error (1,234,567)");
  EXPECT_EQ(win::WinsockErrorText(-5000), "Unknown Socket Error (-5,000)");
  int known = 0;
  for (int code = 10000; code <= 11010; ++code) {
    if (win::WinsockErrorText(code).rfind("Unknown", 0) != 0) ++known;
  }
  EXPECT_EQ(known, 50);
}

// What the transport waits out, what closes the connection, and Wine's
// "not a socket" for a send on a connection the peer reset.
TEST(WinsockErrorsTest, NumbersMapOntoTheirKinds) {
  const std::pair<int, SocketError> cases[] = {
      {0, SocketError::None},
      {WSAEWOULDBLOCK, SocketError::WouldBlock},
      {WSAETIMEDOUT, SocketError::TimedOut},
      {WSAENOBUFS, SocketError::NoBuffers},
      {WSAECONNREFUSED, SocketError::Refused},
      {WSAECONNRESET, SocketError::Reset},
      {WSAECONNABORTED, SocketError::Reset},
      {WSAENOTSOCK, SocketError::NotConnected},
      {WSAENOTCONN, SocketError::NotConnected},
      {WSAESHUTDOWN, SocketError::NotConnected},
      {WSAENETUNREACH, SocketError::Unreachable},
      {WSAHOST_NOT_FOUND, SocketError::NameNotFound},
      {WSANOTINITIALISED, SocketError::LibraryDown},
      {WSAEACCES, SocketError::Other},
  };
  for (const auto& [code, kind] : cases) EXPECT_EQ(win::SocketErrorOf(code), kind) << code;
}

}  // namespace
}  // namespace kv::win_test
