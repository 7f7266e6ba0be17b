#include "StandInService.h"

#include <array>
#include <chrono>
#include <string>

namespace kv::test {
namespace {

constexpr long kWakeMicroseconds = 100000;

// Readable within the wake interval.
bool Readable(SOCKET socket) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(socket, &readable);
  timeval wait{0, kWakeMicroseconds};
  return select(0, &readable, nullptr, nullptr, &wait) > 0;
}

std::string Int(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

bool SendAll(SOCKET socket, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const int n = send(socket, bytes.data() + done, static_cast<int>(bytes.size() - done), 0);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Takes what the client sent; false once it closed.
bool Drain(SOCKET socket) {
  char buffer[4096];
  return recv(socket, buffer, sizeof buffer, 0) > 0;
}

void CloseBoth(SOCKET socket) {
  shutdown(socket, SD_BOTH);
  closesocket(socket);
}

struct WinsockStarted {
  WinsockStarted() {
    WSADATA data{};
    WSAStartup(MAKEWORD(2, 2), &data);
  }
};

}  // namespace

StandInService::StandInService(Kind kind, std::uint16_t upstreamPort)
    : kind_(kind), upstreamPort_(upstreamPort) {
  static const WinsockStarted started;
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener_, 8);
  int size = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

StandInService::~StandInService() {
  stopping_ = true;
  acceptor_.join();
  closesocket(listener_);
  std::lock_guard<std::mutex> hold(lock_);
  for (std::thread& thread : threads_) thread.join();
}

void StandInService::Accept() {
  while (!Stopping()) {
    if (!Readable(listener_)) continue;
    const SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) continue;
    std::lock_guard<std::mutex> hold(lock_);
    threads_.emplace_back([this, client] {
      if (kind_ == Kind::Relay) {
        Relay(client);
      } else {
        Serve(client);
      }
    });
  }
}

// Silent: reads and never answers. Trickle: the login is accepted at once;
// the next request gets status 1 and a block of 1,000,000 bytes, of which
// one arrives each second.
void StandInService::Serve(SOCKET client) {
  bool answered = kind_ == Kind::Silent;
  bool loggedIn = false;
  auto nextByte = std::chrono::steady_clock::now();
  while (!Stopping()) {
    if (Readable(client)) {
      if (!Drain(client)) break;
      if (!answered && !loggedIn) {
        loggedIn = SendAll(client, Int(1001));
      } else if (!answered) {
        answered = SendAll(client, Int(1) + Int(1000000));
        nextByte = std::chrono::steady_clock::now();
      }
    }
    if (kind_ == Kind::Trickle && answered && std::chrono::steady_clock::now() >= nextByte) {
      if (!SendAll(client, std::string(1, '\x78'))) break;
      nextByte += std::chrono::seconds(1);
    }
  }
  CloseBoth(client);
}

void StandInService::Relay(SOCKET client) {
  const SOCKET upstream = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(upstreamPort_);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    std::thread back([&] { Pump(upstream, client, false); });
    Pump(client, upstream, true);
    back.join();
  }
  closesocket(upstream);
  closesocket(client);
}

// Client to service: requests are counted by their code as whole integers
// at the start of what one receive gives (a ping comes alone, 3 s apart; a
// file request's code comes as its own send). The cut closes both sides
// instead of passing the request on.
void StandInService::Pump(SOCKET from, SOCKET to, bool fromClient) {
  std::array<char, 8192> buffer{};
  while (!Stopping()) {
    if (!Readable(from)) continue;
    const int n = recv(from, buffer.data(), static_cast<int>(buffer.size()), 0);
    if (n <= 0) break;
    const std::string piece(buffer.data(), static_cast<std::size_t>(n));
    if (fromClient && piece.substr(0, 4) == Int(4)) ++keepAlives_;
    if (fromClient && piece.substr(0, 4) == Int(9997) && ++fileRequests_ == 2 && cutAtSecondFile_) {
      break;
    }
    if (!SendAll(to, piece)) break;
  }
  shutdown(from, SD_BOTH);
  shutdown(to, SD_BOTH);
}

}  // namespace kv::test
