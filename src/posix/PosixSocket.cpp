/*
 * Implements StreamSocket over a POSIX descriptor, the socket system that opens TCP sockets and
 * resolves names, and the mapping from errno to SocketError. Each PosixStreamSocket owns its
 * descriptor. Close sets it to -1, so a second Close or the destructor does nothing. Connect
 * starts a non-blocking connect, waits with poll for at most the given time and then restores the
 * socket's original flags. FreeLoopbackPort probes a port the system picks for a bound socket.
 */
#include "posix/PosixSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace kv {
namespace {

// Reads errno as it stands, so it must be called right after the failing call, before anything
// else can change errno.
SocketError LastSocketError() { return SocketErrorOf(errno); }

class PosixStreamSocket : public StreamSocket {
 public:
  explicit PosixStreamSocket(int fd) : fd_(fd) {}
  // A socket not yet closed is shut down gracefully when destroyed.
  ~PosixStreamSocket() override { Close(SocketClose::Graceful); }

  // Without blocking, then a wait of at most `timeoutMs` for the answer.
  SocketError Connect(std::uint32_t ipv4, std::uint16_t port, std::int32_t timeoutMs) override {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(ipv4);
    // The flags are kept so that the blocking mode after Connect is the same as before it,
    // whatever the outcome.
    const int flags = ::fcntl(fd_, F_GETFL);
    ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    SocketError error = SocketError::None;
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      // EINPROGRESS is the normal answer of a non-blocking connect and leads to the bounded wait;
      // any other errno fails at once.
      error = errno == EINPROGRESS ? AwaitConnect(timeoutMs) : LastSocketError();
    }
    ::fcntl(fd_, F_SETFL, flags);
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
        return TimeOption(SO_SNDTIMEO, value);
      case SocketOption::ReceiveTimeoutMs:
        return TimeOption(SO_RCVTIMEO, value);
      // A nonzero value means blocking, which clears O_NONBLOCK; zero sets it.
      case SocketOption::Blocking: {
        const int flags = ::fcntl(fd_, F_GETFL);
        return flags >= 0 &&
               ::fcntl(fd_, F_SETFL, value ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
      }
    }
    // Reached only for a value outside the listed options.
    return false;
  }

  SocketIo WaitWritable(std::int32_t microseconds) override {
    pollfd entry{fd_, POLLOUT, 0};
    // poll counts in milliseconds: a wait below one still looks once.
    const int ready = ::poll(&entry, 1, microseconds / 1000);
    if (ready < 0) return {-1, LastSocketError()};
    if (ready == 0) return {0, SocketError::None};
    // An error or hang-up is reported as -1 with the socket's pending error.
    if (entry.revents & (POLLERR | POLLHUP)) return {-1, PendingError()};
    return {1, SocketError::None};
  }

  SocketIo Send(const char* bytes, std::int32_t count) override {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE, which maps to Reset, instead of
    // raising SIGPIPE in the process.
    const ssize_t n = ::send(fd_, bytes, static_cast<std::size_t>(count), MSG_NOSIGNAL);
    return n < 0 ? SocketIo{-1, LastSocketError()}
                 : SocketIo{static_cast<std::int32_t>(n), SocketError::None};
  }

  SocketIo Receive(char* buffer, std::int32_t size) override {
    // A count of 0 passes through unchanged; for a stream socket it means the peer closed its
    // side.
    const ssize_t n = ::recv(fd_, buffer, static_cast<std::size_t>(size), 0);
    return n < 0 ? SocketIo{-1, LastSocketError()}
                 : SocketIo{static_cast<std::int32_t>(n), SocketError::None};
  }

  SocketIo BytesWaiting() override {
    int waiting = 0;
    // FIONREAD gives the number of bytes that can be read now without blocking.
    if (::ioctl(fd_, FIONREAD, &waiting) != 0) return {-1, LastSocketError()};
    return {waiting, SocketError::None};
  }

  void Close(SocketClose how) override {
    if (fd_ < 0) return;
    // Abortive turns lingering on with a zero timeout, so close discards unsent data and resets
    // the connection. Graceful turns lingering off and shuts down both directions before closing.
    linger option{how == SocketClose::Abortive ? 1 : 0, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &option, sizeof option);
    if (how == SocketClose::Graceful) ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    fd_ = -1;
  }

 private:
  SocketError AwaitConnect(std::int32_t timeoutMs) {
    pollfd entry{fd_, POLLOUT, 0};
    // A negative timeoutMs makes poll wait without limit.
    const int ready = ::poll(&entry, 1, timeoutMs);
    if (ready < 0) return LastSocketError();
    if (ready == 0) return SocketError::TimedOut;
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size);
    return error == 0 ? SocketError::None : SocketErrorOf(error);
  }

  SocketError PendingError() {
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size);
    // A hang-up with no recorded error is reported as Reset.
    return SocketErrorOf(error != 0 ? error : ECONNRESET);
  }

  bool IntOption(int level, int name, int value) {
    return ::setsockopt(fd_, level, name, &value, sizeof value) == 0;
  }

  bool TimeOption(int name, std::int32_t ms) {
    // Milliseconds split into seconds and microseconds: 2500 becomes 2 s and 500000 µs.
    timeval time{ms / 1000, (ms % 1000) * 1000};
    return ::setsockopt(fd_, SOL_SOCKET, name, &time, sizeof time) == 0;
  }

  // -1 once closed.
  int fd_;
};

}  // namespace

SocketError SocketErrorOf(int posixError) {
  switch (posixError) {
    case 0:
      return SocketError::None;
    // All three describe a non-blocking call that has not finished yet.
    case EWOULDBLOCK:
    case EINPROGRESS:
    case EALREADY:
      return SocketError::WouldBlock;
    case ETIMEDOUT:
      return SocketError::TimedOut;
    case ENOBUFS:
      return SocketError::NoBuffers;
    case ECONNREFUSED:
      return SocketError::Refused;
    case ECONNRESET:
    case ECONNABORTED:
    case ENETRESET:
    case EPIPE:
      return SocketError::Reset;
    case ENOTCONN:
    case ESHUTDOWN:
    case ENOTSOCK:
    case EBADF:
      return SocketError::NotConnected;
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTDOWN:
    case EHOSTUNREACH:
      return SocketError::Unreachable;
    default:
      return SocketError::Other;
  }
}

std::unique_ptr<StreamSocket> PosixSocketSystem::OpenTcp(SocketError& error) {
  // SOCK_CLOEXEC keeps the descriptor from passing to programs started through exec.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = LastSocketError();
    return nullptr;
  }
  error = SocketError::None;
  return std::make_unique<PosixStreamSocket>(fd);
}

std::optional<std::uint32_t> PosixSocketSystem::ResolveIpv4(std::string_view name) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // Only the first entry of the result list is used.
  if (::getaddrinfo(std::string(name).c_str(), nullptr, &hints, &found) != 0 || !found) {
    return std::nullopt;
  }
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  const std::uint32_t ipv4 = ntohl(address->sin_addr.s_addr);
  ::freeaddrinfo(found);
  return ipv4;
}

std::uint16_t FreeLoopbackPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  if (probe < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  std::uint16_t port = 0;
  // Binding to port 0 lets the system choose a free port, which getsockname then reads back.
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(probe);
  return port;
}

}  // namespace kv
