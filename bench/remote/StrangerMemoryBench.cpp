// The data service's memory under strangers: the real korvane-dataserver
// (started here on a free loopback port over a fresh database, idle bound
// 2 s) and N connections that never log in, each announcing a 32 MiB block
// (every other one) or a 1 MiB statement and sending nothing more. Every
// connection is held open until the server has closed it. Prints the
// server's resident memory at rest (the reference), how far its peak rose
// above it while the strangers were there, how far its resident memory stayed
// above it once they were gone, and the peak growth as a share of the bytes
// announced. Ends with 1 when the peak grew by more than 64 MiB.
//   bench_remote_strangers [connections=100] [server program]
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchMode.h"
#include "ServerProcess.h"
#include "core/wire/WireBytes.h"
#include "core/wire/WireLimits.h"

namespace {

using Clock = std::chrono::steady_clock;
using kv::bench::MemoryMb;

constexpr double kGoalMb = 64;
constexpr int kIdleSeconds = 2;

std::string Announcement(bool block) {
  std::string bytes;
  if (block) {
    kv::wire::AppendInt(bytes, 6);  // a blob update: an empty statement, then the block
    kv::wire::AppendInt(bytes, 0);
    kv::wire::AppendInt(bytes, kv::wire::kMaxBlockBytes);
  } else {
    kv::wire::AppendInt(bytes, 1);  // a statement
    kv::wire::AppendInt(bytes, kv::wire::kMaxTextBytes);
  }
  return bytes;
}

int Connect(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    return fd;
  }
  if (fd >= 0) ::close(fd);
  return -1;
}

// Waits until the server has closed every connection; false when some were
// still open at `deadline`.
bool WaitUntilClosed(const std::vector<int>& connections, Clock::time_point deadline) {
  std::vector<pollfd> open;
  for (const int fd : connections) open.push_back({fd, POLLIN, 0});
  while (!open.empty()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    if (::poll(open.data(), open.size(), static_cast<int>(left.count())) <= 0) continue;
    for (pollfd& watched : open) {
      if (!watched.revents) continue;
      char buffer[256];
      if (::recv(watched.fd, buffer, sizeof buffer, MSG_DONTWAIT) <= 0) watched.fd = -1;
    }
    std::erase_if(open, [](const pollfd& watched) { return watched.fd < 0; });
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The short run still holds the server to the same bound, with fewer
  // strangers.
  const kv::bench::BenchMode mode =
      kv::bench::ModeFromArguments(argc, argv, "[connections [server program]]");
  const std::vector<const char*> rest = kv::bench::PositionalArguments(argc, argv);
  const int count =
      rest.size() > 0 ? std::max(1, std::atoi(rest[0])) : kv::bench::ForMode(mode, 100, 10);
  const std::string program = rest.size() > 1 ? rest[1] : KV_DATASERVER;
  char pattern[] = "/tmp/kv-bench-strangers-XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  const kv::bench::ServerProcess server =
      kv::bench::StartServer(program, folder, {"--idle-seconds", std::to_string(kIdleSeconds)});
  if (server.pid < 0 || !kv::bench::WaitUntilAccepting(server.port)) {
    std::fprintf(stderr, "bench_remote_strangers: the server did not start (%s)\n",
                 program.c_str());
    return 1;
  }

  const double atRest = MemoryMb(server.pid, "VmRSS:");
  const bool peakReset = kv::bench::ResetPeakMemory(server.pid);
  std::vector<int> connections;
  double announcedMb = 0;
  for (int i = 0; i < count; ++i) {
    const int fd = Connect(server.port);
    if (fd < 0) break;
    const std::string announcement = Announcement(i % 2 == 0);
    if (::send(fd, announcement.data(), announcement.size(), MSG_NOSIGNAL) > 0) {
      announcedMb +=
          (i % 2 == 0 ? kv::wire::kMaxBlockBytes : kv::wire::kMaxTextBytes) / (1024.0 * 1024.0);
    }
    connections.push_back(fd);
  }
  const bool allClosed =
      WaitUntilClosed(connections, Clock::now() + std::chrono::seconds(kIdleSeconds + 20));
  const double peakGrowth = MemoryMb(server.pid, "VmHWM:") - atRest;
  for (const int fd : connections) ::close(fd);
  const double afterGrowth = MemoryMb(server.pid, "VmRSS:") - atRest;

  kv::bench::StopServer(server);
  std::filesystem::remove_all(folder);

  std::printf("strangers=%zu\n", connections.size());
  std::printf("strangers_announced_mb=%.0f\n", announcedMb);
  std::printf("strangers_server_rss_at_rest_mb=%.1f\n", atRest);
  std::printf("strangers_peak_rss_growth_mb=%.1f%s\n", peakGrowth,
              peakReset ? "" : " (peak since the server started)");
  std::printf("strangers_rss_growth_after_mb=%.1f\n", afterGrowth);
  std::printf("strangers_peak_growth_per_announced=%.4f\n",
              announcedMb > 0 ? peakGrowth / announcedMb : 0.0);
  std::printf("strangers_peak_growth_per_goal=%.2f (goal %.0f MB)\n", peakGrowth / kGoalMb,
              kGoalMb);
  if (static_cast<int>(connections.size()) < count || !allClosed) {
    std::fprintf(stderr, "bench_remote_strangers: %s\n",
                 allClosed ? "some connections were refused"
                           : "the server kept connections open past its idle bound");
    return 1;
  }
  if (peakGrowth > kGoalMb) {
    std::fprintf(stderr, "bench_remote_strangers: the server grew by %.1f MB (goal %.0f MB)\n",
                 peakGrowth, kGoalMb);
    return 1;
  }
  return 0;
}
