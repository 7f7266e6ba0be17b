#include "DataServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ConnectionIo.h"
#include "remote/NormalizeAddress.h"

namespace kv::server {

DataServer::DataServer(DataStore& store, ServiceConfig config, ServerLimits limits)
    : store_(store), config_(std::move(config)), limits_(limits) {}

DataServer::~DataServer() {
  Stop();
  if (listener_ >= 0) ::close(listener_);
  for (const int fd : wake_) {
    if (fd >= 0) ::close(fd);
  }
}

bool DataServer::Listen(const std::string& host, std::uint16_t port, std::string& error) {
  const auto address = ParseDottedIpv4(host);
  if (!address) {
    error = "not a dotted IPv4 address: " + host;
    return false;
  }
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  bound.sin_port = htons(port);
  bound.sin_addr.s_addr = htonl(*address);
  socklen_t size = sizeof bound;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 ||
      ::listen(listener_, 128) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &size) != 0 ||
      ::pipe2(wake_, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  port_ = ntohs(bound.sin_port);
  return true;
}

void DataServer::Run() {
  pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  while (!stopping_) {
    if (::poll(watched, 2, -1) < 0 && errno != EINTR) break;
    if (stopping_ || (watched[1].revents & POLLIN)) break;
    if (!(watched[0].revents & POLLIN)) continue;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) Admit(fd);
  }
}

void DataServer::Admit(int fd) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (static_cast<int>(connections_.size()) >= limits_.maxConnections) {
      ::close(fd);
      return;
    }
    connections_.insert(fd);
  }
  std::thread([this, fd] { Serve(fd); }).detach();
}

void DataServer::Forget(int fd) {
  std::lock_guard<std::mutex> hold(lock_);
  connections_.erase(fd);
  ::close(fd);
  idle_.notify_all();
}

void DataServer::Serve(int fd) {
  try {
    SetConnectionTimeouts(fd, limits_.idleSeconds);
    ConnectionSource source(fd);
    RequestHandler handler(store_, config_, limits_.cacheReplies ? &cache_ : nullptr);
    protocol::Request request;
    while (!stopping_ && protocol::ReadRequest(source, request) == protocol::ReadOutcome::Read) {
      const RequestHandler::Answer answer = handler.Handle(request);
      if (!SendAll(fd, answer.reply) || !answer.keepOpen) break;
    }
  } catch (...) {
    // A connection that fails ends alone; the service goes on.
  }
  Forget(fd);
}

void DataServer::RequestStopFromSignal() const {
  if (wake_[1] < 0) return;
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(wake_[1], &byte, 1);
}

void DataServer::Start() {
  runner_ = std::thread([this] { Run(); });
}

void DataServer::Stop() {
  if (stopping_.exchange(true)) return;
  RequestStopFromSignal();
  if (runner_.joinable()) runner_.join();
  std::unique_lock<std::mutex> hold(lock_);
  for (const int fd : connections_) ::shutdown(fd, SHUT_RDWR);
  idle_.wait(hold, [this] { return connections_.empty(); });
}

}  // namespace kv::server
