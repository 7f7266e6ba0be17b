// The data service under load: the real korvane-dataserver (started here on a
// free loopback port over a fresh database) and N concurrent clients, each
// logging in and making M key-list queries. Prints the queries per second
// over all clients once they are logged in, the 99th percentile of one
// query's time, the server's peak resident memory, and how much its resident
// memory grew between the end of the first round of queries and the end of
// the run.
//   bench_remote_service [clients=64] [queries per client=300]
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchMode.h"
#include "PosixSocket.h"
#include "ServerProcess.h"
#include "remote/DeploymentSettings.h"
#include "remote/RemoteError.h"
#include "remote/RmoClient.h"

namespace {

using kv::bench::MemoryMb;
using Clock = std::chrono::steady_clock;

class BenchHost : public kv::RemoteClientHost {
 public:
  void PauseBetweenReads() override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
  void SetKeepAliveTimer(bool) override {}
  void AdoptCallingThread() override {}
  kv::LocalDateTime Now() override { return {}; }
  kv::Text ProgramFolder() override { return u"/tmp/"; }
  bool WriteFile(kv::TextView, std::string_view) override { return false; }
  std::optional<std::string> ReadFile(kv::TextView, std::size_t) override { return std::nullopt; }
  void RemoveFile(kv::TextView) override {}
  std::string ToWireText(kv::TextView text) override { return kv::ToUtf8(text); }
  kv::Text FromWireText(std::string_view bytes) override { return kv::FromUtf8(bytes); }
  void ShowInformation(kv::TextView) override {}
};

struct ClientRun {
  std::vector<double> latenciesMs;
  bool failed = false;
};

// The deployment's settings, as the server beside its program reads them.
kv::DeploymentSettings Deployment() {
  std::ifstream file(KV_DEPLOYMENT_FILE, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return kv::ReadDeploymentSettings(kv::FromUtf8(text.str()));
}

void RunClient(std::uint16_t port, int queries, std::latch& loggedIn,
               std::atomic<int>& firstRoundLeft, ClientRun& run) {
  const kv::DeploymentSettings settings = Deployment();
  kv::PosixSocketSystem sockets;
  BenchHost host;
  kv::TRmoClient client(sockets, host, settings.DefaultScrambleKey);
  client.ScrambleMode = 1;
  const bool accepted =
      client.Login("127.0.0.1", port, u"client", settings.ClientPassword, u"", u"");
  loggedIn.arrive_and_wait();
  if (!accepted) {
    run.failed = true;
    --firstRoundLeft;
    return;
  }
  kv::ClientDataSet keys;
  for (int i = 0; i < queries; ++i) {
    const auto start = Clock::now();
    try {
      client.OpenQuery(u"select keyboardVal from Keyboard", keys);
    } catch (const kv::RemoteError&) {
      run.failed = true;
      break;
    }
    run.latenciesMs.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (i == 0) --firstRoundLeft;
  }
  if (run.failed && run.latenciesMs.empty()) --firstRoundLeft;
}

}  // namespace

int main(int argc, char** argv) {
  const kv::bench::BenchMode mode = kv::bench::ModeFromArguments(argc, argv, "[clients [queries]]");
  std::vector<const char*> counts;  // the arguments other than the mode
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--short") != 0) counts.push_back(argv[i]);
  }
  const int clients =
      counts.size() > 0 ? std::max(1, std::atoi(counts[0])) : kv::bench::ForMode(mode, 64, 4);
  const int queries =
      counts.size() > 1 ? std::max(1, std::atoi(counts[1])) : kv::bench::ForMode(mode, 300, 5);
  char pattern[] = "/tmp/kv-bench-service-XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  const kv::bench::ServerProcess server = kv::bench::StartServer(KV_DATASERVER, folder);
  if (server.pid < 0 || !kv::bench::WaitUntilAccepting(server.port)) {
    std::fprintf(stderr, "bench_remote_service: the server did not start (%s)\n", KV_DATASERVER);
    return 1;
  }

  std::vector<ClientRun> runs(static_cast<std::size_t>(clients));
  std::atomic<int> firstRoundLeft{clients};
  std::latch loggedIn(clients + 1);
  std::vector<std::thread> threads;
  for (auto& run : runs) {
    threads.emplace_back(RunClient, server.port, queries, std::ref(loggedIn),
                         std::ref(firstRoundLeft), std::ref(run));
  }
  // The logins (a slow hash each, on purpose) are not part of the figures.
  loggedIn.arrive_and_wait();
  const auto start = Clock::now();
  while (firstRoundLeft > 0) std::this_thread::yield();
  const double rssAfterFirstRound = MemoryMb(server.pid, "VmRSS:");
  for (auto& thread : threads) thread.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double rssAtEnd = MemoryMb(server.pid, "VmRSS:");
  const double peakRss = MemoryMb(server.pid, "VmHWM:");

  std::vector<double> latencies;
  bool failed = false;
  for (const auto& run : runs) {
    latencies.insert(latencies.end(), run.latenciesMs.begin(), run.latenciesMs.end());
    failed = failed || run.failed;
  }
  std::sort(latencies.begin(), latencies.end());
  const double p99 = latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100];

  kv::bench::StopServer(server);
  std::filesystem::remove_all(folder);

  std::printf("server_clients=%d\nserver_queries=%zu\n", clients, latencies.size());
  std::printf("server_queries_per_second=%.0f\n", static_cast<double>(latencies.size()) / seconds);
  std::printf("server_p99_ms=%.2f\n", p99);
  std::printf("server_peak_rss_mb=%.1f\n", peakRss);
  std::printf("server_rss_growth_mb=%.1f\n", rssAtEnd - rssAfterFirstRound);
  if (failed) {
    std::fprintf(stderr, "bench_remote_service: some clients failed\n");
    return 1;
  }
  return 0;
}
