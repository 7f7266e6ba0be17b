/*
 * Provides the stream socket and socket system over Windows Sockets. WinsockSocketSystem starts
 * the library in its constructor, and OpenTcp hands out WinsockStreamSocket objects that keep a
 * reference back to it. As each socket closes, it reports its handle value through NoteClosed, and
 * OpenTcp parks any new socket that comes back with one of those values. Connect works in
 * non-blocking mode, waits with select and then restores blocking mode. The system must outlive
 * every socket it made, because sockets call into it and its destructor closes the parked handles
 * and calls WSACleanup.
 */
#include "win/remote/WinsockSocket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <string>

#include "korvane/Handle.h"
#include "win/remote/WinsockErrors.h"

namespace kv::win {
namespace {

// closesocket serves as the Handle's releaser, and INVALID_SOCKET is its empty value, so an
// OwnedSocket that failed to open tests false.
inline void CloseSocketHandle(SOCKET s) { closesocket(s); }
using OwnedSocket = Handle<SOCKET, CloseSocketHandle, INVALID_SOCKET>;

// This must run straight after the failing call, before any other Winsock call replaces the
// thread's last error.
SocketError LastSocketError() { return SocketErrorOf(WSAGetLastError()); }

// Any other result is a byte count. A recv of 0, when the peer closed in an orderly way, comes
// back as {0, None}.
SocketIo Outcome(int result) {
  if (result == SOCKET_ERROR) return {-1, LastSocketError()};
  return {result, SocketError::None};
}

class WinsockStreamSocket : public StreamSocket {
 public:
  WinsockStreamSocket(OwnedSocket socket, WinsockSocketSystem& system)
      : socket_(std::move(socket)), system_(system) {}
  // Close does nothing if the socket was already closed, so an explicit Close followed by
  // destruction closes only once.
  ~WinsockStreamSocket() override { Close(SocketClose::Graceful); }

  // Without blocking, then a wait of at most `timeoutMs`: a blocking
  // connect to a host that drops the request waits about 21 s.
  SocketError Connect(std::uint32_t ipv4, std::uint16_t port, std::int32_t timeoutMs) override {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(ipv4);
    // In non-blocking mode connect returns at once with WouldBlock, which lets AwaitConnect set
    // the limit on the wait.
    SetOption(SocketOption::Blocking, 0);
    SocketError error = SocketError::None;
    if (connect(socket_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      error = LastSocketError();
      if (error == SocketError::WouldBlock) error = AwaitConnect(timeoutMs);
    }
    // Blocking mode is restored whatever the outcome, so later Send and Receive calls block,
    // bounded only by their timeout options.
    SetOption(SocketOption::Blocking, 1);
    return error;
  }

  bool SetOption(SocketOption option, std::int32_t value) override {
    switch (option) {
      case SocketOption::NoDelay:
        return IntOption(IPPROTO_TCP, TCP_NODELAY, value);
      case SocketOption::KeepAlive:
        return IntOption(SOL_SOCKET, SO_KEEPALIVE, value);
      case SocketOption::SendBufferBytes:
        return IntOption(SOL_SOCKET, SO_SNDBUF, value);
      case SocketOption::ReceiveBufferBytes:
        return IntOption(SOL_SOCKET, SO_RCVBUF, value);
      case SocketOption::SendTimeoutMs:
        return IntOption(SOL_SOCKET, SO_SNDTIMEO, value);
      case SocketOption::ReceiveTimeoutMs:
        return IntOption(SOL_SOCKET, SO_RCVTIMEO, value);
      case SocketOption::Blocking: {
        // FIONBIO takes the opposite sense: a value of 0 (not blocking) sets nonBlocking to 1.
        u_long nonBlocking = value ? 0 : 1;
        return ioctlsocket(socket_.get(), FIONBIO, &nonBlocking) == 0;
      }
    }
    // This is reached only for a value outside the listed enumerators.
    return false;
  }

  // A connection that failed shows in the exception set only, never as
  // writable (observed under Wine after the peer went away).
  SocketIo WaitWritable(std::int32_t microseconds) override {
    // The whole wait goes in the microsecond field, with zero seconds.
    return WaitWritableFor({0, microseconds});
  }

  SocketIo Send(const char* bytes, std::int32_t count) override {
    return Outcome(send(socket_.get(), bytes, count, 0));
  }

  SocketIo Receive(char* buffer, std::int32_t size) override {
    return Outcome(recv(socket_.get(), buffer, size, 0));
  }

  SocketIo BytesWaiting() override {
    u_long waiting = 0;
    if (ioctlsocket(socket_.get(), FIONREAD, &waiting) != 0) return {-1, LastSocketError()};
    // The FIONREAD count is narrowed from u_long to the int32 field.
    return {static_cast<std::int32_t>(waiting), SocketError::None};
  }

  void Close(SocketClose how) override {
    if (!socket_) return;
    // {1, 0} makes the close abortive (a reset); {0, 0} leaves the system's graceful close.
    linger option{static_cast<u_short>(how == SocketClose::Abortive ? 1 : 0), 0};
    setsockopt(socket_.get(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&option),
               sizeof option);
    shutdown(socket_.get(), SD_BOTH);
    // The value is recorded before reset frees the handle, so that no later socket can receive it
    // before it is in closed_.
    system_.NoteClosed(static_cast<std::uintptr_t>(socket_.get()));
    socket_.reset();
  }

 private:
  SocketIo WaitWritableFor(timeval wait) {
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(socket_.get(), &writable);
    FD_SET(socket_.get(), &failed);
    // Winsock ignores the first argument. The result is 0 on timeout, which then leaves both sets
    // empty.
    const int ready = select(0, nullptr, &writable, &failed, &wait);
    if (ready == SOCKET_ERROR) return {-1, LastSocketError()};
    // The failed set is checked first, so a socket that is in both reports its pending error.
    if (FD_ISSET(socket_.get(), &failed)) return {-1, PendingError()};
    return {FD_ISSET(socket_.get(), &writable) ? 1 : 0, SocketError::None};
  }

  // A refused connect shows in the exception set, a made one as writable.
  SocketError AwaitConnect(std::int32_t timeoutMs) {
    // The timeout is split into seconds and microseconds: 2500 ms gives {2, 500000}.
    const SocketIo ready = WaitWritableFor({timeoutMs / 1000, (timeoutMs % 1000) * 1000});
    if (ready.bytes < 0) return ready.error;
    return ready.bytes == 0 ? SocketError::TimedOut : SocketError::None;
  }

  SocketError PendingError() {
    int error = 0;
    int size = sizeof error;
    getsockopt(socket_.get(), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
    // An exception reported with no recorded error is treated as Reset. The getsockopt result is
    // not checked, so a failed query also ends here.
    return error != 0 ? SocketErrorOf(error) : SocketError::Reset;
  }

  bool IntOption(int level, int name, int value) {
    return setsockopt(socket_.get(), level, name, reinterpret_cast<const char*>(&value),
                      sizeof value) == 0;
  }

  OwnedSocket socket_;
  WinsockSocketSystem& system_;
};

}  // namespace

// Version 2.2 is requested. The error is kept rather than thrown, so StartFailure and OpenTcp can
// report it later.
WinsockSocketSystem::WinsockSocketSystem() {
  WSADATA data{};
  startError_ = WSAStartup(MAKEWORD(2, 2), &data);
}

WinsockSocketSystem::~WinsockSocketSystem() {
  // Parked handles are closed only here, after every socket that used the system.
  for (const std::uintptr_t parked : parked_) closesocket(static_cast<SOCKET>(parked));
  // Cleanup runs only when startup succeeded, so each WSACleanup matches a successful WSAStartup.
  if (startError_ == 0) WSACleanup();
}

void WinsockSocketSystem::NoteClosed(std::uintptr_t handle) {
  // This shares OpenTcp's lock, because a socket may close while another is being opened.
  std::lock_guard<std::mutex> hold(lock_);
  closed_.insert(handle);
}

std::string WinsockSocketSystem::StartFailure() {
  return startError_ == 0 ? std::string() : WinsockErrorText(startError_);
}

std::unique_ptr<StreamSocket> WinsockSocketSystem::OpenTcp(SocketError& error) {
  // This fails as LibraryDown without calling Winsock.
  if (startError_ != 0) {
    error = SocketError::LibraryDown;
    return nullptr;
  }
  // The lock is held across creation and parking so that closed_ and parked_ change together.
  // Entries in closed_ are never removed.
  std::lock_guard<std::mutex> hold(lock_);
  OwnedSocket socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  // Bounded: each closed value is parked once, and a program makes few
  // connections.
  while (socket && closed_.count(static_cast<std::uintptr_t>(socket.get())) != 0 &&
         parked_.size() < 64) {
    // Once 64 handles are parked, the loop stops and a socket with a recorded value is handed out
    // anyway.
    parked_.push_back(static_cast<std::uintptr_t>(socket.release()));
    socket.reset(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  }
  if (!socket) {
    // If a replacement socket fails to open, the sockets already parked stay parked.
    error = LastSocketError();
    return nullptr;
  }
  error = SocketError::None;
  return std::make_unique<WinsockStreamSocket>(std::move(socket), *this);
}

std::optional<std::uint32_t> WinsockSocketSystem::ResolveIpv4(std::string_view name) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // A failed lookup and an empty result list both give nullopt.
  if (getaddrinfo(std::string(name).c_str(), nullptr, &hints, &found) != 0 || !found) {
    return std::nullopt;
  }
  // Only the first result is used; the AF_INET hint makes the cast to sockaddr_in valid.
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  // The address is returned in host byte order, which Connect converts back with htonl.
  const std::uint32_t ipv4 = ntohl(address->sin_addr.s_addr);
  // The list is freed only after the address has been read, because address points into it.
  freeaddrinfo(found);
  return ipv4;
}

}  // namespace kv::win
