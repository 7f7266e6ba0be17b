#include "PosixSocket.h"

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

struct ErrorPair {
  int posix;
  std::int32_t winsock;
};

constexpr ErrorPair kErrors[] = {
    {EINTR, 10004},           {EBADF, 10009},        {EACCES, 10013},
    {EFAULT, 10014},          {EINVAL, 10022},       {EMFILE, 10024},
    {EWOULDBLOCK, 10035},     {EINPROGRESS, 10036},  {EALREADY, 10037},
    {ENOTSOCK, 10038},        {EDESTADDRREQ, 10039}, {EMSGSIZE, 10040},
    {EPROTOTYPE, 10041},      {ENOPROTOOPT, 10042},  {EPROTONOSUPPORT, 10043},
    {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},   {EPFNOSUPPORT, 10046},
    {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},   {EADDRNOTAVAIL, 10049},
    {ENETDOWN, 10050},        {ENETUNREACH, 10051},  {ENETRESET, 10052},
    {ECONNABORTED, 10053},    {EPIPE, 10053},        {ECONNRESET, 10054},
    {ENOBUFS, 10055},         {EISCONN, 10056},      {ENOTCONN, 10057},
    {ESHUTDOWN, 10058},       {ETIMEDOUT, 10060},    {ECONNREFUSED, 10061},
    {EHOSTDOWN, 10064},       {EHOSTUNREACH, 10065},
};

std::int32_t LastSocketError() { return WinsockErrorOf(errno); }

class PosixStreamSocket : public StreamSocket {
 public:
  explicit PosixStreamSocket(int fd) : fd_(fd) {}
  ~PosixStreamSocket() override { Close(SocketClose::Graceful); }

  // Without blocking, then a wait of at most `timeoutMs` for the answer.
  std::int32_t Connect(std::uint32_t ipv4, std::uint16_t port, std::int32_t timeoutMs) override {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(ipv4);
    const int flags = ::fcntl(fd_, F_GETFL);
    ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    std::int32_t error = 0;
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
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
      case SocketOption::Blocking: {
        const int flags = ::fcntl(fd_, F_GETFL);
        return flags >= 0 &&
               ::fcntl(fd_, F_SETFL, value ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
      }
    }
    return false;
  }

  SocketIo WaitWritable(std::int32_t microseconds) override {
    pollfd entry{fd_, POLLOUT, 0};
    // poll counts in milliseconds: a wait below one still looks once.
    const int ready = ::poll(&entry, 1, microseconds / 1000);
    if (ready < 0) return {-1, LastSocketError()};
    if (ready == 0) return {0, 0};
    if (entry.revents & (POLLERR | POLLHUP)) return {-1, PendingError()};
    return {1, 0};
  }

  SocketIo Send(const char* bytes, std::int32_t count) override {
    const ssize_t n = ::send(fd_, bytes, static_cast<std::size_t>(count), MSG_NOSIGNAL);
    return n < 0 ? SocketIo{-1, LastSocketError()} : SocketIo{static_cast<std::int32_t>(n), 0};
  }

  SocketIo Receive(char* buffer, std::int32_t size) override {
    const ssize_t n = ::recv(fd_, buffer, static_cast<std::size_t>(size), 0);
    return n < 0 ? SocketIo{-1, LastSocketError()} : SocketIo{static_cast<std::int32_t>(n), 0};
  }

  SocketIo BytesWaiting() override {
    int waiting = 0;
    if (::ioctl(fd_, FIONREAD, &waiting) != 0) return {-1, LastSocketError()};
    return {waiting, 0};
  }

  void Close(SocketClose how) override {
    if (fd_ < 0) return;
    linger option{how == SocketClose::Abortive ? 1 : 0, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &option, sizeof option);
    if (how == SocketClose::Graceful) ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    fd_ = -1;
  }

 private:
  std::int32_t AwaitConnect(std::int32_t timeoutMs) {
    pollfd entry{fd_, POLLOUT, 0};
    const int ready = ::poll(&entry, 1, timeoutMs);
    if (ready < 0) return LastSocketError();
    if (ready == 0) return WinsockErrorOf(ETIMEDOUT);
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size);
    return error == 0 ? 0 : WinsockErrorOf(error);
  }

  std::int32_t PendingError() {
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size);
    return WinsockErrorOf(error != 0 ? error : ECONNRESET);
  }

  bool IntOption(int level, int name, int value) {
    return ::setsockopt(fd_, level, name, &value, sizeof value) == 0;
  }

  bool TimeOption(int name, std::int32_t ms) {
    timeval time{ms / 1000, (ms % 1000) * 1000};
    return ::setsockopt(fd_, SOL_SOCKET, name, &time, sizeof time) == 0;
  }

  int fd_;
};

}  // namespace

std::int32_t WinsockErrorOf(int posixError) {
  for (const auto& pair : kErrors) {
    if (pair.posix == posixError) return pair.winsock;
  }
  return 10000 + posixError;
}

std::unique_ptr<StreamSocket> PosixSocketSystem::OpenTcp(std::int32_t& error) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = LastSocketError();
    return nullptr;
  }
  error = 0;
  return std::make_unique<PosixStreamSocket>(fd);
}

std::optional<std::uint32_t> PosixSocketSystem::ResolveIpv4(std::string_view name) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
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
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(probe);
  return port;
}

}  // namespace kv
